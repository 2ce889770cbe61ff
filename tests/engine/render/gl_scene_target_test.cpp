// The scene drawn into a smaller target and scaled onto the screen: its place and aspect, the UI at
// the screen's own size over it, and edges smoothed on the way.
#include "engine/render/gl_scene_target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/gl_test_window.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"

namespace engine {
namespace {

using testing::GlWindowFixture;

constexpr Color kBlack(0.0f, 0.0f, 0.0f, 1.0f);

struct SceneScalingTest : GlWindowFixture {
  void SetUp() override {
    OpenWindow(200, 300);
    render.clearColor = kBlack;
  }

  // An unlit square in front of the camera, turned about `axis`: about the view's axis its edges
  // cross the pixel rows at a slant.
  void AddTiltedSquare(float degrees, const Vec3& axis = {0.0f, 0.0f, 1.0f}, const Color& colour = {1.0f, 1.0f, 1.0f}) {
    SceneObject& object = world.CreateObject("square");
    object.transform().SetPosition({0.0f, 0.0f, 3.0f});
    object.transform().SetRotation(glm::angleAxis(glm::radians(degrees), axis));
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(PrimitiveMeshes::Quad());
    Material plain;
    plain.SetShader("unlit");
    plain.SetColor(colour);
    renderer.SetSharedMaterial(std::make_shared<Material>(plain));
  }

  struct Coverage {
    glm::ivec2 min{1 << 20};
    glm::ivec2 max{-1};
    int partial = 0;  // pixels between black and white: softened edge
  };

  static Coverage Measure(const RgbaImage& image) {
    Coverage coverage;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const int red = image.At(x, y)[0];
        if (red > 8 && red < 247) ++coverage.partial;
        if (red < 128) continue;
        coverage.min = glm::min(coverage.min, glm::ivec2(x, y));
        coverage.max = glm::max(coverage.max, glm::ivec2(x, y));
      }
    }
    return coverage;
  }
};

TEST(GlSceneTargetSize, KeepsTheScreensAspectWithinAPixelAndStaysInItsRange) {
  struct Case {
    glm::ivec2 screen;
    float scale;
    glm::ivec2 expected;
  };
  for (const Case& c :
       {Case{{720, 1280}, 0.7f, {504, 896}}, Case{{1280, 720}, 0.5f, {640, 360}}, Case{{720, 1280}, 2.0f, {720, 1280}},
        Case{{720, 1280}, 0.0f, {180, 320}}, Case{{1, 3}, 0.25f, {1, 1}}}) {
    EXPECT_EQ(GlSceneTarget::SizeFor(c.screen, c.scale), c.expected)
        << c.screen.x << "x" << c.screen.y << " at " << c.scale;
  }
}

TEST_F(SceneScalingTest, AScaledSceneCoversTheSamePlaceAsOneDrawnAtFullSize) {
  AddTiltedSquare(0.0f);
  render.sceneScale = 1.0f;
  render.edgeSmoothing = false;
  const Coverage full = Measure(Frame());
  ASSERT_GT(full.max.x, full.min.x);
  for (float scale : {0.7f, 0.5f}) {
    render.sceneScale = scale;
    render.edgeSmoothing = true;
    const Coverage scaled = Measure(Frame());
    // A pixel of the smaller picture spans up to two of the screen's, and the filter half of one more.
    for (int axis : {0, 1}) {
      EXPECT_NEAR(scaled.min[axis], full.min[axis], 2) << "scale " << scale << " axis " << axis;
      EXPECT_NEAR(scaled.max[axis], full.max[axis], 2) << "scale " << scale << " axis " << axis;
    }
  }
}

TEST_F(SceneScalingTest, SmoothingSoftensASlantedEdgeThatFullSizeDrawingLeavesHard) {
  AddTiltedSquare(20.0f);
  render.sceneScale = 1.0f;
  render.edgeSmoothing = false;
  const int hard = Measure(Frame()).partial;
  render.edgeSmoothing = true;
  const int smoothed = Measure(Frame()).partial;
  EXPECT_EQ(hard, 0);
  // The square's outline is about 4 x 180 pixels long; most of it should be softened.
  EXPECT_GT(smoothed, 300);
}

// The window has no depth buffer, so a scene drawn at full size without smoothing still goes
// through the target, whose depth keeps near surfaces over far ones whatever the drawing order.
TEST_F(SceneScalingTest, CrossingSquaresAtFullSizeEachShowInFrontOnTheirOwnSide) {
  ASSERT_FALSE(GlDevice::ScreenHasDepth());
  const Vec3 upright(0.0f, 1.0f, 0.0f);
  AddTiltedSquare(35.0f, upright, Color(1.0f, 0.0f, 0.0f));
  AddTiltedSquare(-35.0f, upright, Color(0.0f, 1.0f, 0.0f));
  render.sceneScale = 1.0f;
  render.edgeSmoothing = false;
  const RgbaImage image = Frame();
  const auto redder = [&](int x) {
    const auto pixel = image.At(x, image.height / 2);
    return pixel[0] > pixel[1];
  };
  // The squares cross along the screen's middle column: each is in front on one side of it.
  EXPECT_NE(redder(image.width / 2 - 20), redder(image.width / 2 + 20));
}

// Once every program waiting its turn is built the driver may drop its compiler's caches; the
// smoothing composite, left to its first use, must still build then.
TEST_F(SceneScalingTest, TheSmoothingProgramBuildsOnFirstUseAfterEveryOtherWasBuilt) {
  AddTiltedSquare(20.0f);
  render.sceneScale = 1.0f;
  render.edgeSmoothing = false;
  Frame();
  while (render.BuildADeferredProgram()) {
  }
  render.edgeSmoothing = true;
  EXPECT_GT(Measure(Frame()).partial, 300);
}

TEST_F(SceneScalingTest, TheUiIsDrawnAtTheScreensOwnSizeOverAScaledScene) {
  AddTiltedSquare(0.0f);
  // A thin bar down the left side, over the black around the square, with text-like fine detail:
  // a half-covered edge that a UI scaled up from half size could not keep.
  SceneObject& canvas = world.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& bar = world.CreateObject("bar", &canvas);
  auto& rect = bar.AddComponent<ScreenRect>();
  rect.anchorMin = {0.0f, 0.0f};
  rect.anchorMax = {0.0f, 1.0f};
  rect.pivot = {0.0f, 0.5f};
  rect.anchoredPosition = {40.5f, 0.0f};
  rect.sizeDelta = {30.0f, 0.0f};
  bar.AddComponent<Image>().color = Color(0.0f, 1.0f, 0.0f);
  const auto leftColumns = [&] {
    const RgbaImage image = Frame();
    std::vector<int> green;
    for (int y : {10, 150, 290}) {
      for (int x = 0; x < 40; ++x) green.push_back(image.At(x, y)[1]);
    }
    return green;
  };
  render.sceneScale = 1.0f;
  render.edgeSmoothing = false;
  const std::vector<int> direct = leftColumns();
  ASSERT_GT(std::count(direct.begin(), direct.end(), 255), 0);
  render.sceneScale = 0.5f;
  render.edgeSmoothing = true;
  EXPECT_EQ(leftColumns(), direct);
}

}  // namespace
}  // namespace engine
