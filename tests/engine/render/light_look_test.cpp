// The light look on SDL's offscreen driver: its vertex-lit programs draw what the full look draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/gl_device.h"
#include "engine/render/gl_test_window.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

using testing::GlWindowFixture;
using testing::IsClearColour;

constexpr int kCentreX = testing::kTestWidth / 2;
constexpr int kCentreY = testing::kTestHeight / 2;

struct LightLookTest : GlWindowFixture {
  void SetUp() override {
    OpenWindow();
    UseLook(RenderQuality::Light);
  }

  void UseLook(RenderQuality look) {
    std::string error;
    render.quality = look;
    ASSERT_TRUE(render.AttachContext(error)) << error;
    ASSERT_EQ(render.drawnQuality(), look);
  }

  // A frame drawn once every deferred program has had its turn: metals shine from then on.
  RgbaImage SettledFrame() {
    for (int frame = 0; frame < 12; ++frame) Frame();
    return Frame();
  }

  static int Brightness(const RgbaImage& image, const Vec3& point) {
    const auto pixel = image.At(static_cast<int>(point.x), static_cast<int>(point.y));
    return pixel[0] + pixel[1] + pixel[2];
  }
};

Material Coloured(const Color& colour, float metallic = 0.0f, float glossiness = 0.0f) {
  Material material;
  material.SetColor(colour);
  material.SetFloat(Material::kMetallic, metallic);
  material.SetFloat(Material::kGlossiness, glossiness);
  return material;
}

// A face of a box is flat, so lighting it at its corners matches lighting it at every pixel: the
// two looks agree on it, matt or metal, lit or glowing.
TEST_F(LightLookTest, AFlatFaceLooksAsItDoesInTheFullLook) {
  struct Case {
    const char* name;
    Material material;
  };
  Material glowing = Coloured(Color(0.1f, 0.1f, 0.1f));
  glowing.SetEmissionColor(Color(0.9f, 0.3f, 0.0f));
  const Case cases[] = {{"matt red", Coloured(Color(0.8f, 0.1f, 0.1f))},
                        {"brushed metal", Coloured(Color(0.7f, 0.7f, 0.75f), 1.0f, 0.4f)},
                        {"glowing", glowing}};
  render.glowStrength = 0.0f;
  // Tilted, so that the key light, the fill and the reflection all reach the face in part.
  const Quat tilt = glm::angleAxis(glm::radians(30.0f), glm::normalize(Vec3(1.0f, 1.0f, 0.0f)));
  for (const Case& test : cases) {
    MeshRenderer& box = AddMesh(PrimitiveMeshes::Box(Vec3(1.2f)), test.material, {0.0f, 0.0f, 3.5f});
    box.transform().SetRotation(tilt);
    const auto light = SettledFrame().At(kCentreX, kCentreY);
    UseLook(RenderQuality::Full);
    const auto full = Frame().At(kCentreX, kCentreY);
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(light[channel], full[channel], 6) << test.name;
    box.sceneObject().SetActive(false);
    UseLook(RenderQuality::Light);
  }
}

// A highlight is smaller than the face it shows on: lit at its four corners, a face with the light's
// mirror image in its middle would show none. The light look lights metals at every pixel, so its
// highlight matches the full look's from the middle of the face out to its edge, and a matt face
// shows none.
TEST_F(LightLookTest, AMetalFaceShowsItsHighlightWhereTheFullLookDoes) {
  struct Case {
    const char* name;
    Material material;
    bool shines;
  };
  const Case cases[] = {{"matt", Coloured(Color(0.7f, 0.55f, 0.3f)), false},
                        {"polished brass", Coloured(Color(0.7f, 0.55f, 0.3f), 1.0f, 0.9f), true}};
  render.glowStrength = 0.0f;
  // From behind the camera, so the light's mirror image sits at the middle of a face turned to it.
  render.lightDirection = {0.0f, 0.0f, 1.0f};
  const int middle = kCentreY;
  const int towardTheTop = kCentreY + testing::kTestHeight * 3 / 10;
  for (const Case& test : cases) {
    MeshRenderer& panel = AddMesh(PrimitiveMeshes::Box(Vec3(1.6f, 3.2f, 0.2f)), test.material, {0.0f, 0.0f, 3.0f});
    const RgbaImage light = SettledFrame();
    UseLook(RenderQuality::Full);
    const RgbaImage full = Frame();
    for (const int y : {middle, (middle + towardTheTop) / 2, towardTheTop}) {
      for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(light.At(kCentreX, y)[channel], full.At(kCentreX, y)[channel], 8) << test.name << " at row " << y;
      }
    }
    const int rise =
        Brightness(light, Vec3(kCentreX, middle, 0.0f)) - Brightness(light, Vec3(kCentreX, towardTheTop, 0.0f));
    if (test.shines) {
      EXPECT_GT(rise, 50) << test.name;
    } else {
      EXPECT_LT(std::abs(rise), 15) << test.name;
    }
    panel.sceneObject().SetActive(false);
    UseLook(RenderQuality::Light);
  }
}

// The shadow and the pattern's detail come through the light look's programs, and each of its
// programs builds without a word in the log.
TEST_F(LightLookTest, ShadowsAndPatternsDrawWithTheLightPrograms) {
  const LogCapture log;
  render.lightDirection = {0.0f, -1.0f, 0.0f};
  camera->transform().SetPosition({0.0f, 4.0f, -4.0f});
  camera->transform().SetRotation(math::LookRotation(Vec3(0.0f, -4.0f, 4.0f)));
  AddMesh(PrimitiveMeshes::Box(Vec3(8.0f, 0.2f, 8.0f)), Coloured(Color(0.5f, 0.5f, 0.5f)), {0.0f, -0.1f, 0.0f});
  AddMesh(PrimitiveMeshes::Box(Vec3(0.8f)), Coloured(Color(0.8f, 0.1f, 0.1f)), {0.0f, 1.5f, 0.0f});
  const Vec3 under = camera->WorldToScreenPoint(Vec3(0.0f, 0.0f, 0.0f));
  const Vec3 beside = camera->WorldToScreenPoint(Vec3(1.6f, 0.0f, 0.0f));
  const RgbaImage shadowed = Frame();
  EXPECT_LT(Brightness(shadowed, under), Brightness(shadowed, beside) * 0.85);

  Material brick = Coloured(Color(0.6f, 0.6f, 0.6f));
  brick.SetPattern(SurfacePattern::Brick, 0.5f);
  AddMesh(PrimitiveMeshes::Box(Vec3(2.0f, 2.0f, 0.1f)), brick, {0.0f, 1.0f, 1.5f});
  const Vec3 panel = camera->WorldToScreenPoint(Vec3(0.0f, 1.4f, 1.45f));
  const RgbaImage image = SettledFrame();
  int low = 255;
  int high = 0;
  for (int dy = -8; dy < 8; ++dy) {
    for (int dx = -8; dx < 8; ++dx) {
      const int green = image.At(static_cast<int>(panel.x) + dx, static_cast<int>(panel.y) + dy)[1];
      low = std::min(low, green);
      high = std::max(high, green);
    }
  }
  EXPECT_GT(high - low, 20) << "the brick pattern shows";
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_EQ(GlDevice::TakeError(), "");
}

// A cut removes its positive side; where the near half is cut away, the inside of the far half
// shows, lit.
TEST_F(LightLookTest, ACutRemovesItsSideAndShowsTheInside) {
  struct Case {
    const char* name;
    CuttingPlane plane;
    int y;  // the pixel row looked at
    bool drawn;
    float metallic = 0.0f;
  };
  constexpr int kEighth = testing::kTestHeight / 16;
  const CuttingPlane across{{0.0f, 1.0f, 0.0f}, 0.0f, true};
  const CuttingPlane front{{0.0f, 0.0f, -1.0f}, 0.0f, true};
  const Case cases[] = {{"above a cut across", across, kCentreY + kEighth, false},
                        {"below a cut across", across, kCentreY - kEighth, true},
                        {"the inside behind a cut-away front", front, kCentreY, true},
                        {"above a cut across a metal", across, kCentreY + kEighth, false, 1.0f},
                        {"the inside of a metal behind a cut-away front", front, kCentreY, true, 1.0f}};
  for (const Case& test : cases) {
    Material cut = Coloured(Color(0.8f, 0.1f, 0.1f), test.metallic, test.metallic * 0.6f);
    cut.SetCuttingPlane(test.plane);
    MeshRenderer& box = AddMesh(PrimitiveMeshes::Box(Vec3(1.5f)), cut, {0.0f, 0.0f, 3.0f});
    const RgbaImage image = SettledFrame();
    EXPECT_EQ(!IsClearColour(image, kCentreX, test.y, render.clearColor), test.drawn) << test.name;
    if (test.drawn) {
      EXPECT_GT(image.At(kCentreX, test.y)[0], 60) << test.name;
    }
    box.sceneObject().SetActive(false);
  }
}

}  // namespace
}  // namespace engine
