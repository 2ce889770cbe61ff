// The kept picture of the still meshes and the shadow map's still part: what is kept is drawn once,
// and every frame still shows what a frame drawn afresh shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl_device.h"
#include "engine/render/gl_test_window.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

using testing::GlWindowFixture;

constexpr int kSettleFrames = 40;  // more than a mesh needs to count as still, and a build after

struct StillSceneTest : GlWindowFixture {
  MeshRenderer* block = nullptr;
  MeshRenderer* wall = nullptr;

  // A floor, a wall and a block above the floor, seen from above and in front, lit from above.
  void SetUp() override {
    OpenWindow(testing::kTestWidth, testing::kTestHeight, false);
    std::string error;
    render.quality = RenderQuality::Light;
    ASSERT_TRUE(render.AttachContext(error)) << error;
    render.lightDirection = {-0.2f, -1.0f, 0.3f};
    camera->transform().SetPosition({0.0f, 4.0f, -4.0f});
    camera->transform().SetRotation(math::LookRotation(Vec3(0.0f, -4.0f, 4.0f)));
    AddMesh(PrimitiveMeshes::Box(Vec3(8.0f, 0.2f, 8.0f)), Coloured(Color(0.5f, 0.5f, 0.5f)), {0.0f, -0.1f, 0.0f});
    wall =
        &AddMesh(PrimitiveMeshes::Box(Vec3(6.0f, 4.0f, 0.2f)), Coloured(Color(0.3f, 0.4f, 0.6f)), {0.0f, 2.0f, 2.5f});
    block = &AddMesh(PrimitiveMeshes::Box(Vec3(0.8f)), Coloured(Color(0.8f, 0.2f, 0.1f)), {-1.0f, 1.2f, 0.0f});
  }

  static Material Coloured(const Color& colour) {
    Material material;
    material.SetColor(colour);
    return material;
  }

  // Until every mesh is kept (a mesh that moved again waits longer to count as still); the frame
  // after that.
  RgbaImage SettleUntilAllIsKept() {
    for (int frame = 0; frame < 300; ++frame) {
      const RgbaImage image = Frame();
      if (frame > 0 && render.meshDrawCount() == 0) return image;
    }
    ADD_FAILURE() << "the meshes never all count as still";
    return {};
  }

  void Settle(const std::function<void()>& eachFrame = {}) {
    for (int frame = 0; frame < kSettleFrames; ++frame) {
      if (eachFrame) eachFrame();
      Frame();
    }
  }

  // The same world drawn again with nothing kept, and the largest difference of a channel from `image`.
  int DifferenceFromAFreshDraw(const RgbaImage& image) {
    render.keepStillScene = false;
    render.Render();
    const RgbaImage fresh = render.ReadPixels();
    render.keepStillScene = true;
    int largest = 0;
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
      largest = std::max(largest, std::abs(image.pixels[i] - fresh.pixels[i]));
    return largest;
  }

  int Brightness(const RgbaImage& image, const Vec3& world) const {
    const Vec3 point = camera->WorldToScreenPoint(world);
    const auto pixel = image.At(static_cast<int>(point.x), static_cast<int>(point.y));
    return pixel[0] + pixel[1] + pixel[2];
  }
};

TEST_F(StillSceneTest, AStillSceneIsDrawnOnceAndItsLaterFramesDrawNoMeshYetMatchAFreshDraw) {
  const LogCapture log;
  for (const RenderQuality look : {RenderQuality::Light, RenderQuality::Full}) {
    std::string error;
    render.quality = look;
    ASSERT_TRUE(render.AttachContext(error)) << error;
    Settle();
    EXPECT_EQ(render.stillSceneBuildCount(), 1);
    EXPECT_EQ(render.stillShadowBuildCount(), 2) << "the first frames, while all moves, then the still part";
    const RgbaImage kept = Frame();
    EXPECT_EQ(render.meshDrawCount(), 0);
    EXPECT_EQ(DifferenceFromAFreshDraw(kept), 0);
  }
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_EQ(GlDevice::TakeError(), "");
}

// Whatever the kept picture was drawn with changes: it is drawn again once the change is over, and
// not while the camera or the light keeps changing; a mesh that went and came back is mended in it,
// around where it was and is, with its shadow.
TEST_F(StillSceneTest, MovingAStillMeshTheCameraOrTheLightDrawsTheKeptPictureAgain) {
  struct Case {
    const char* name;
    std::function<void(int step)> change;
    bool viewChanges;  // each frame: nothing can be kept meanwhile (a moving mesh is just drawn over the rest)
    bool mended;       // rather than drawn again
  };
  const Case cases[] = {
      {"a wall that moves",
       [&](int step) {
         wall->transform().SetPosition({0.02f * step, 2.0f, 2.5f});
       },
       false, true},
      {"a block that rises, and its shadow with it",
       [&](int step) {
         block->transform().SetPosition({-1.0f + 0.05f * step, 1.2f + 0.13f * step, 0.0f});
       },
       false, true},
      {"a wall that turns red", [&](int) { wall->material().SetColor(Color(0.9f, 0.1f, 0.1f)); }, false, true},
      {"the camera",
       [&](int step) {
         camera->transform().SetPosition({0.03f * step, 4.0f, -4.0f});
       },
       true, false},
      {"the light's direction",
       [&](int step) {
         render.lightDirection = {-0.2f + 0.01f * step, -1.0f, 0.3f};
       },
       true, false},
      {"the light's colour", [&](int) { render.lightColor = Color(0.9f, 0.5f, 0.4f); }, false, false},
  };
  const Color lightColour = render.lightColor;
  for (const Case& test : cases) {
    wall->transform().SetPosition({0.0f, 2.0f, 2.5f});
    block->transform().SetPosition({-1.0f, 1.2f, 0.0f});
    wall->material().SetColor(Color(0.3f, 0.4f, 0.6f));
    camera->transform().SetPosition({0.0f, 4.0f, -4.0f});
    render.lightDirection = {-0.2f, -1.0f, 0.3f};
    render.lightColor = lightColour;
    SettleUntilAllIsKept();
    const int builds = render.stillSceneBuildCount();
    const int mends = render.stillSceneMendCount();
    for (int step = 1; step <= 10; ++step) {
      test.change(step);
      Frame();
    }
    if (test.viewChanges) {
      EXPECT_EQ(render.stillSceneBuildCount(), builds) << test.name << ": nothing is kept while it changes";
    }
    const RgbaImage kept = SettleUntilAllIsKept();
    if (test.mended) {
      EXPECT_EQ(render.stillSceneBuildCount(), builds) << test.name;
      EXPECT_GT(render.stillSceneMendCount(), mends) << test.name;
    } else {
      EXPECT_GT(render.stillSceneBuildCount(), builds) << test.name;
    }
    EXPECT_EQ(DifferenceFromAFreshDraw(kept), 0) << test.name;
  }
}

// A block that keeps moving over the still floor: its shadow is there where it is, and gone from
// where it was when the floor's picture was kept.
TEST_F(StillSceneTest, AMovingBlocksShadowDarkensTheStillFloorUnderItAndNowhereElse) {
  float x = -1.0f;
  Settle([&] { block->transform().SetPosition({x += 0.02f, 1.2f, 0.0f}); });
  EXPECT_EQ(render.stillSceneBuildCount(), 1) << "the floor and the wall are kept";
  RgbaImage image;
  for (int frame = 0; frame < 20; ++frame) {
    block->transform().SetPosition({x += 0.05f, 1.2f, 0.0f});
    image = Frame();
  }
  // Where the light through the block's centre meets the floor, and beside that, towards the camera.
  const Vec3 shadow = Vec3(x, 0.0f, 0.0f) + Vec3(-0.2f, 0.0f, 0.3f) * 1.2f;
  EXPECT_LT(Brightness(image, shadow), Brightness(image, shadow + Vec3(0.0f, 0.0f, -1.6f)) * 0.85);
  EXPECT_EQ(DifferenceFromAFreshDraw(image), 0);
}

// A block that changes shape where it stands casts its new shape's shadow.
TEST_F(StillSceneTest, ABlockReshapedInPlaceCastsItsNewShadow) {
  auto mesh = std::const_pointer_cast<Mesh>(block->mesh());
  const std::vector<Vec3> shape = mesh->vertices();
  float scale = 1.0f;
  const auto reshape = [&] {
    std::vector<Vec3> vertices = shape;
    for (Vec3& vertex : vertices) vertex *= Vec3(scale, 1.0f, 1.0f);
    mesh->SetVertices(std::move(vertices));
  };
  Settle([&] { reshape(); });
  for (int frame = 0; frame < 10; ++frame) {
    scale += 0.1f;
    reshape();
    EXPECT_EQ(DifferenceFromAFreshDraw(Frame()), 0) << "frame " << frame;
  }
}

}  // namespace
}  // namespace engine
