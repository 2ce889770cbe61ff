// The renderer on SDL's offscreen driver: meshes, cutting planes, particles and widgets on screen.
#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/color_space.h"
#include "engine/render/gl_device.h"
#include "engine/render/gl_test_window.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitive_meshes.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"

namespace engine {
namespace {

using testing::Byte;
using testing::GlWindowFixture;
using testing::IsClearColour;

// Draws small scenes, reads the picture back and checks pixels in it, with the renderer's counters
// of draws, uploads and programs for what pixels cannot show. A test fills the fixture's world,
// calls Frame for a drawn picture, and samples it where a camera projection or a widget's
// rectangle says a thing should be. Image rows count upwards, so a larger y is higher on the
// screen. Objects stay in the world between frames, so loops deactivate or destroy theirs before
// the next case. The later fixtures replace SetUp to choose when the window opens, its size, or
// whether the renderer is attached.
constexpr int kCentreX = testing::kTestWidth / 2;
constexpr int kCentreY = testing::kTestHeight / 2;

struct RenderSystemTest : GlWindowFixture {
  SceneObject& AddCanvas(int sortingOrder = 0) {
    SceneObject& object = world.CreateObject("canvas");
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return object;
  }

  // A size of zero on both axes means fill the parent, which may be a canvas or another widget;
  // with just one axis at zero the size is taken as given.
  SceneObject& AddWidget(SceneObject& parent, const Vec2& size = {0.0f, 0.0f}) {
    SceneObject& widget = world.CreateObject("widget", &parent);
    auto& rect = widget.AddComponent<ScreenRect>();
    if (size == Vec2(0.0f)) {
      rect.StretchToParent();
    } else {
      rect.sizeDelta = size;
    }
    return widget;
  }

  // Seen from above and in front, with the light straight down, over a grey floor.
  void LookDownAtAFloorLitFromAbove() {
    render.lightDirection = {0.0f, -1.0f, 0.0f};
    // Four up and four back, looking along (0, -4, 4), puts the world's origin in the middle of
    // the picture.
    camera->transform().SetPosition({0.0f, 4.0f, -4.0f});
    camera->transform().SetRotation(math::LookRotation(Vec3(0.0f, -4.0f, 4.0f)));
    Material grey;
    grey.SetColor(Color(0.5f, 0.5f, 0.5f));
    // The slab is 0.2 thick and centred at -0.1, so its upper face lies at y = 0, where the tests
    // project their floor points.
    AddMesh(PrimitiveMeshes::Box(Vec3(8.0f, 0.2f, 8.0f)), grey, {0.0f, -0.1f, 0.0f});
  }

  // The lower edges count and the upper ones do not, so adjoining areas share no pixel. Nothing
  // clips the area here: it has to lie within the image.
  int CountNonClear(const RgbaImage& image, const PixelRect& area) const {
    int count = 0;
    for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y) {
      for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.max.x); ++x) {
        if (!IsClearColour(image, x, y, render.clearColor)) ++count;
      }
    }
    return count;
  }
};

Material Red() {
  Material material;
  material.SetColor(Color(1.0f, 0.0f, 0.0f));
  return material;
}

TEST_F(RenderSystemTest, LitRedCubeShowsRedAtTheCentreAndTheClearColourAtTheCorners) {
  AddMesh(PrimitiveMeshes::Box(), Red(), {0.0f, 0.0f, 3.0f});
  const RgbaImage image = Frame();
  ASSERT_EQ(image.width, testing::kTestWidth);
  ASSERT_EQ(image.height, testing::kTestHeight);
  // Light and tone map change the exact shade, so the checks only bound it: clearly red, with next
  // to no green or blue.
  const auto centre = image.At(kCentreX, kCentreY);
  EXPECT_GT(centre[0], 100);
  EXPECT_LT(centre[1], 20);
  EXPECT_LT(centre[2], 20);
  for (const auto& [x, y] :
       {std::pair{0, 0}, {image.width - 1, 0}, {0, image.height - 1}, {image.width - 1, image.height - 1}}) {
    EXPECT_TRUE(IsClearColour(image, x, y, render.clearColor)) << "corner " << x << ", " << y;
  }
  // The count is of the last frame, not a running total: one mesh, one draw.
  EXPECT_EQ(render.meshDrawCount(), 1);
}

TEST(RenderQuality, SoftwareRenderersAreToldFromGpusByTheirNames) {
  // The word LLVM alone must not decide: it also stands in the name of a real GPU's driver, the
  // radeonsi entry.
  const std::vector<std::pair<const char*, bool>> renderers = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"Apple Software Renderer", true},
      {"Software Rasterizer", true},
      {"Microsoft Basic Render Driver", true},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"Mali-G78", false},
      {"Adreno (TM) 650", false},
      {"ANGLE (Intel, Mesa Intel(R) UHD Graphics 620 (KBL GT2), OpenGL 4.6)", false},
      {"", false}};
  for (const auto& [name, software] : renderers) EXPECT_EQ(GlDevice::IsSoftwareRenderer(name), software) << name;
}

// This context is Mesa's software renderer, so the automatic choice is the light look; the full one
// leaves every setting as it was, and the light look still draws the scene where it belongs.
TEST_F(RenderSystemTest, AutomaticQualityDrawsTheLightLookOnTheSoftwareRendererAndFullKeepsTheSettings) {
  std::string error;
  // The fixture starts at full quality. The values read here are the ones the light look replaces
  // after the second attach: 0.7 becomes 0.5 and edge smoothing goes off.
  ASSERT_EQ(render.drawnQuality(), RenderQuality::Full);
  EXPECT_FLOAT_EQ(render.sceneScale, 0.7f);
  EXPECT_TRUE(render.edgeSmoothing);
  render.quality = RenderQuality::Automatic;
  ASSERT_TRUE(render.AttachContext(error)) << error;
  EXPECT_EQ(render.drawnQuality(), RenderQuality::Light);
  EXPECT_FLOAT_EQ(render.sceneScale, 0.5f);
  EXPECT_FALSE(render.edgeSmoothing);
  EXPECT_EQ(render.shadowMapSize, 512);

  AddMesh(PrimitiveMeshes::Box(), Red(), {0.0f, 0.0f, 3.0f});
  const RgbaImage image = Frame();
  EXPECT_GT(image.At(kCentreX, kCentreY)[0], 100);
  EXPECT_LT(image.At(kCentreX, kCentreY)[1], 20);
  EXPECT_TRUE(IsClearColour(image, 0, 0, render.clearColor));
}

TEST_F(RenderSystemTest, OnlyTheSideOfAQuadThatFacesTheCameraIsDrawn) {
  // The quad faces -z, towards the camera; turned half round it shows its back and is culled.
  MeshRenderer& quad = AddMesh(PrimitiveMeshes::Quad(), Red(), {0.0f, 0.0f, 3.0f});
  EXPECT_FALSE(IsClearColour(Frame(), kCentreX, kCentreY, render.clearColor));
  quad.transform().SetRotation(glm::angleAxis(glm::radians(180.0f), Vec3(0.0f, 1.0f, 0.0f)));
  EXPECT_TRUE(IsClearColour(Frame(), kCentreX, kCentreY, render.clearColor));
  // A mirrored model winds the other way round; its facing side still shows.
  quad.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
  // Quat takes w first, so this is no rotation: the mirror alone turns the winding, and culling
  // has to allow for it.
  quad.transform().SetRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_FALSE(IsClearColour(Frame(), kCentreX, kCentreY, render.clearColor));
}

TEST_F(RenderSystemTest, CuttingPlaneRemovesThePartOnItsPositiveSide) {
  Material cut = Red();
  cut.SetCuttingPlane({{0.0f, 1.0f, 0.0f}, 0.0f, true});  // keeps y <= 0 of the cube
  AddMesh(PrimitiveMeshes::Box(Vec3(1.5f)), cut, {0.0f, 0.0f, 3.0f});
  const RgbaImage image = Frame();
  // The two samples lie equally far above and below the centre, so the whole cube would cover
  // both. Above is the removed side, so a clear pixel there means the cut worked.
  constexpr int kQuarter = testing::kTestHeight / 16;
  EXPECT_TRUE(IsClearColour(image, kCentreX, kCentreY + kQuarter, render.clearColor));
  EXPECT_FALSE(IsClearColour(image, kCentreX, kCentreY - kQuarter, render.clearColor));
}

struct MaterialCase {
  const char* name;
  Material material;
  bool withBlueTexture;
  std::array<int, 3> expected;  // 8-bit RGB at the centre
};

// Unlit colours skip light and tone map, so they compare almost exactly: 0.2, 0.6 and 0.4 become
// 51, 153 and 102, give or take 2.
TEST_F(RenderSystemTest, MaterialsDrawTheirColourTextureAndEmission) {
  Material unlit("unlit");
  unlit.SetColor(Color(0.2f, 0.6f, 0.4f));
  Material textured("unlit");
  const MaterialCase cases[] = {
      {"unlit colour", unlit, false, {Byte(0.2f), Byte(0.6f), Byte(0.4f)}},
      {"colour times texture", textured, true, {0, 0, 255}},
  };
  auto blue = std::make_shared<Texture2D>(2, 2);
  blue->SetPixels(std::vector<Color>(4, Color(0.0f, 0.0f, 1.0f)));
  blue->Apply();
  for (const MaterialCase& test : cases) {
    Material material = test.material;
    if (test.withBlueTexture) material.SetMainTexture(blue);
    MeshRenderer& renderer = AddMesh(PrimitiveMeshes::Quad(), material, {0.0f, 0.0f, 3.0f});
    const auto pixel = Frame().At(kCentreX, kCentreY);
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_NEAR(pixel[channel], test.expected[channel], 2) << test.name << ", channel " << channel;
    }
    // Taken out of the picture, or the next quad, at the same place, would have to compete with
    // it.
    renderer.sceneObject().SetActive(false);
  }
}

// Emission on a black lit surface is light alone, so the screen shows the tone map's curve itself.
TEST_F(RenderSystemTest, LitLightReachesTheScreenThroughTheToneMap) {
  // Glow could add spread light at the centre and lift the reading above the curve.
  render.glowStrength = 0.0f;
  for (const float level : {0.1f, 0.5f, 0.8f, 3.0f}) {
    Material glowing;
    glowing.SetColor(Color::Black());
    glowing.SetEmissionColor(Color(0.0f, level, 0.0f));
    MeshRenderer& renderer = AddMesh(PrimitiveMeshes::Quad(), glowing, {0.0f, 0.0f, 3.0f});
    const auto pixel = Frame().At(kCentreX, kCentreY);
    // The same path on the CPU: the colour is made linear, scaled by the exposure, tone mapped and
    // encoded again.
    const Vec3 expected = ColorSpace::ToDisplay(ColorSpace::SrgbToLinear(Color(0.0f, level, 0.0f)), render.exposure);
    EXPECT_NEAR(pixel[1], Byte(expected.y), 3) << "emission " << level;
    EXPECT_LE(pixel[0], 1) << "emission " << level;
    renderer.sceneObject().SetActive(false);
  }
  // Bright light rolls off below white instead of clipping.
  EXPECT_LT(ColorSpace::ToDisplay(Vec3(3.0f), 1.0f).x, 0.99f);
  EXPECT_GT(ColorSpace::ToDisplay(Vec3(3.0f), 1.0f).x, ColorSpace::ToDisplay(Vec3(1.0f), 1.0f).x);
}

// The last step to the screen is the sRGB curve itself, linear at the darkest values, where a
// cheap fit strays most. Emission on a dull black surface is the only light, so choosing it such
// that the tone map gives a known value puts that value through the encode alone.
TEST_F(RenderSystemTest, TheScreenEncodesLinearLightOnTheSrgbCurveWithinHalfAStep) {
  render.glowStrength = 0.0f;
  // The curve is x(2.51x + 0.03) / (x(2.43x + 0.59) + 0.14). Setting it to the target gives a
  // quadratic whose positive root is returned; for 0.25, a is 1.9025 and b is -0.1175, so x is
  // about 0.170.
  const auto toneMapInput = [](double target) {  // Filmic(x) = target, solved for x
    const double a = 2.51 - 2.43 * target;
    const double b = 0.03 - 0.59 * target;
    return (-b + std::sqrt(b * b + 4.0 * a * 0.14 * target)) / (2.0 * a);
  };
  for (const double linear : {0.001, 0.004, 0.02, 0.25, 0.6}) {
    // Divided by the exposure because the renderer multiplies by it before the tone map.
    const float emission = static_cast<float>(toneMapInput(linear)) / render.exposure;
    Material glowing;
    glowing.SetColor(Color::Black());
    glowing.SetFloat(Material::kGlossiness, 0.0f);
    glowing.SetFloat(Material::kMetallic, 0.0f);
    // Emission up to 1 is read as an sRGB colour and made linear, so it is encoded here to cancel
    // that; above 1 it goes in as it is.
    glowing.SetEmissionColor(Color(0.0f, emission > 1.0f ? emission : ColorSpace::LinearToSrgb(emission), 0.0f));
    MeshRenderer& renderer = AddMesh(PrimitiveMeshes::Quad(), glowing, {0.0f, 0.0f, 3.0f});
    // Straight up to 0.0031308, a power above it: 0.001 gives 0.01292, or 3.3 of 255, and 0.25
    // gives 0.537, or 137. The tolerance of 0.6 leaves half a step for rounding and a little over.
    const double exact = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
    EXPECT_NEAR(Frame().At(kCentreX, kCentreY)[1], exact * 255.0, 0.6) << "linear " << linear;
    renderer.sceneObject().SetActive(false);
  }
  // The CPU twin agrees on both sides of the curve's joint.
  EXPECT_FLOAT_EQ(ColorSpace::LinearToSrgb(0.002f), 0.002f * 12.92f);
  EXPECT_NEAR(ColorSpace::LinearToSrgb(0.214041f), 0.5f, 1e-5f);
}

// The floor under a block is in its shadow, the floor beside it is not, and without shadows the two
// look alike.
TEST_F(RenderSystemTest, FloorUnderABlockIsDarkerThanTheFloorBesideIt) {
  LookDownAtAFloorLitFromAbove();
  // The block's underside is at 1.1. The camera's line to the origin passes below it, at a height
  // of 0.4 where the block begins, so the shaded floor is in view.
  AddMesh(PrimitiveMeshes::Box(Vec3(0.8f)), Red(), {0.0f, 1.5f, 0.0f});
  const Vec3 under = camera->WorldToScreenPoint(Vec3(0.0f, 0.0f, 0.0f));
  // The light falls straight down, so the shadow ends near x = 0.4 and this point lies well clear
  // of it.
  const Vec3 beside = camera->WorldToScreenPoint(Vec3(1.6f, 0.0f, 0.0f));
  const auto brightness = [&](const RgbaImage& image, const Vec3& point) {
    const auto pixel = image.At(static_cast<int>(point.x), static_cast<int>(point.y));
    return pixel[0] + pixel[1] + pixel[2];
  };
  const RgbaImage shadowed = Frame();
  EXPECT_LT(brightness(shadowed, under), brightness(shadowed, beside) * 0.85);
  // The control: without shadows the same two points must match, or the difference above could
  // come from shading or distance.
  render.shadows = false;
  const RgbaImage plain = Frame();
  EXPECT_NEAR(brightness(plain, under), brightness(plain, beside), 12);
}

// The shadow map is kept while nothing moves; a block that moves takes its shadow along at once.
TEST_F(RenderSystemTest, AShadowFollowsItsBlockWhenTheBlockMoves) {
  LookDownAtAFloorLitFromAbove();
  MeshRenderer& block = AddMesh(PrimitiveMeshes::Box(Vec3(0.8f)), Red(), {-1.0f, 1.5f, 0.0f});
  // Both points are projected once; they stay right because only the block moves, not the camera.
  const Vec3 left = camera->WorldToScreenPoint(Vec3(-1.0f, 0.0f, 0.0f));
  const Vec3 right = camera->WorldToScreenPoint(Vec3(1.0f, 0.0f, 0.0f));
  // Sums the channels and asks for a drop of more than 15 percent, so it is also false when the
  // two sides look alike.
  const auto darkerOnTheLeft = [&](const RgbaImage& image) {
    const auto l = image.At(static_cast<int>(left.x), static_cast<int>(left.y));
    const auto r = image.At(static_cast<int>(right.x), static_cast<int>(right.y));
    return (l[0] + l[1] + l[2]) < (r[0] + r[1] + r[2]) * 0.85;
  };
  // An unchecked frame goes first, so that the checked one can draw with the kept map.
  Frame();
  EXPECT_TRUE(darkerOnTheLeft(Frame()));
  block.transform().SetPosition({1.0f, 1.5f, 0.0f});
  // The very first frame after the move is read: a map reused for one frame too long would still
  // show the shadow on the left.
  const RgbaImage moved = Frame();
  EXPECT_FALSE(darkerOnTheLeft(moved));
  block.transform().SetPosition({-1.0f, 1.5f, 0.0f});
  EXPECT_TRUE(darkerOnTheLeft(Frame()));
}

TEST_F(RenderSystemTest, APatternedSurfaceVariesWhereAPlainOneIsEven) {
  const auto spread = [&](SurfacePattern pattern) {
    Material material;
    material.SetColor(Color(0.4f, 0.4f, 0.4f));
    material.SetPattern(pattern, 0.5f);
    MeshRenderer& renderer = AddMesh(PrimitiveMeshes::Box(Vec3(2.0f)), material, {0.0f, 0.0f, 4.0f});
    const RgbaImage image = Frame();
    // Both start at the opposite ends, so the first pixel sets them; their difference is then the
    // widest gap in green over the 40 by 40 pixels read.
    int low = 255;
    int high = 0;
    for (int y = kCentreY - 20; y < kCentreY + 20; ++y) {
      for (int x = kCentreX - 20; x < kCentreX + 20; ++x) {
        low = std::min<int>(low, image.At(x, y)[1]);
        high = std::max<int>(high, image.At(x, y)[1]);
      }
    }
    renderer.sceneObject().SetActive(false);
    return high - low;
  };
  EXPECT_LE(spread(SurfacePattern::None), 2);
  EXPECT_GT(spread(SurfacePattern::Brick), 20);
}

TEST_F(RenderSystemTest, ABrightlyEmittingMeshGlowsBeyondItsEdge) {
  Material hot;
  hot.SetColor(Color::Black());
  MeshRenderer& renderer = AddMesh(PrimitiveMeshes::Box(Vec3(0.6f)), hot, {0.0f, 0.0f, 4.0f});
  // The box reaches 0.3 to the side, so this point is beside it in the background, yet near enough
  // for its glow.
  const Vec3 outside = camera->WorldToScreenPoint(Vec3(0.42f, 0.0f, 4.0f));
  const int x = static_cast<int>(outside.x);
  const int y = static_cast<int>(outside.y);
  // With no emission set yet, this frame shows that the point itself is clear, so light found
  // there later comes from the glow.
  EXPECT_TRUE(IsClearColour(Frame(), x, y, render.clearColor));
  EXPECT_EQ(render.glowCount(), 0);
  renderer.material().SetEmissionColor(Color(1.0f, 0.4f, 0.0f));
  const auto glow = Frame().At(x, y);
  EXPECT_EQ(render.glowCount(), 1);
  EXPECT_GT(glow[0], Byte(render.clearColor.r) + 25);
  EXPECT_GT(glow[0], glow[2]);
}

TEST_F(RenderSystemTest, AMeshIsUploadedOnceAndAgainOnlyAfterItChanges) {
  std::shared_ptr<Mesh> mesh = PrimitiveMeshes::Box();
  AddMesh(mesh, Red(), {0.0f, 0.0f, 3.0f});
  Frame();
  Frame();
  EXPECT_EQ(render.meshUploadCount(), 1);
  // The same values set again still count as a change: the upload follows the call, not a
  // comparison of the data.
  mesh->SetVertices(std::vector<Vec3>(mesh->vertices()));
  Frame();
  EXPECT_EQ(render.meshUploadCount(), 2);
}

TEST_F(RenderSystemTest, EveryProgramTheFirstFrameLeftOutIsBuiltCleanlyInTheFramesAfterIt) {
  const LogCapture log;
  // Nothing on screen needs the cut, pattern or particle programs: only their turn builds them.
  for (int frame = 0; frame < 8; ++frame) Frame();
  // The message is built only when the check fails, so front() is not asked of an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_EQ(GlDevice::TakeError(), "");
}

TEST_F(RenderSystemTest, TheCompositeTheFramesDoNotPresentWithIsBuiltOnlyOnceItIsWanted) {
  // The setting picks which of the two composites presents the frame, so the other is the one left
  // out.
  ASSERT_TRUE(render.edgeSmoothing);
  for (int frame = 0; frame < 12; ++frame) Frame();
  constexpr int kPrograms = 9;  // four lit, depth, two composites, particle, ui
  EXPECT_EQ(render.builtProgramCount(), kPrograms - 1);
  // The next frame needs the other composite, which must be built within that frame and not wait
  // for a turn.
  render.edgeSmoothing = false;
  Frame();
  EXPECT_EQ(render.builtProgramCount(), kPrograms);
}

// The launch's frames build only what they draw with; a program built in the frame loop's spare
// time takes the next frame's turn, and none is built twice.
TEST_F(RenderSystemTest, AProgramBuiltInSpareTimeTakesTheNextFramesTurn) {
  Frame();
  const int drawnWith = render.builtProgramCount();
  // Two frames pass that build nothing; the fourth frame is the first to add a waiting program.
  Frame();
  Frame();
  EXPECT_EQ(render.builtProgramCount(), drawnWith);
  Frame();
  EXPECT_EQ(render.builtProgramCount(), drawnWith + 1);
  EXPECT_TRUE(render.BuildADeferredProgram());
  EXPECT_EQ(render.builtProgramCount(), drawnWith + 2);
  // The count already stands two above the first frame's, and this frame must leave it there.
  Frame();
  EXPECT_EQ(render.builtProgramCount(), drawnWith + 2);
  // False means that nothing is waiting, which ends the loop; eight of the nine are then built and
  // a further frame adds none.
  while (render.BuildADeferredProgram()) {
  }
  constexpr int kPrograms = 9;  // the composite the frames do not present with waits for its first use
  EXPECT_EQ(render.builtProgramCount(), kPrograms - 1);
  Frame();
  EXPECT_EQ(render.builtProgramCount(), kPrograms - 1);
}

TEST_F(RenderSystemTest, ParticlesDrawAsBillboardsAroundTheirPositions) {
  SceneObject& object = world.CreateObject("sparks");
  object.transform().SetPosition({0.0f, 0.0f, 4.0f});
  auto& particles = object.AddComponent<ParticleSystem>();
  particles.settings.playOnAwake = false;
  particles.settings.shape.type = ParticleShapeType::Point;
  // Point shape and no speed keep all three on the object's position, which the camera sees at the
  // centre.
  particles.settings.startSpeed = 0.0f;
  particles.settings.startSize = 1.0f;
  particles.settings.startColor = Color(1.0f, 1.0f, 0.0f);
  particles.Emit(3);
  ASSERT_EQ(particles.particleCount(), 3);
  const RgbaImage image = Frame();
  const auto centre = image.At(kCentreX, kCentreY);
  EXPECT_GT(centre[0], 200);
  EXPECT_GT(centre[1], 200);
  EXPECT_LT(centre[2], 100);
  EXPECT_TRUE(IsClearColour(image, 2, 2, render.clearColor));
}

TEST_F(RenderSystemTest, AdditiveParticlesAddTheirColourWhereAlphaOnesCoverIt) {
  // Two overlapping dim red spots: blended, the second covers the first; added, they sum.
  const auto centreRed = [&](ParticleBlendMode mode) {
    SceneObject& object = world.CreateObject("glow");
    object.transform().SetPosition({0.0f, 0.0f, 4.0f});
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.settings.playOnAwake = false;
    particles.settings.shape.type = ParticleShapeType::Point;
    particles.settings.startSpeed = 0.0f;
    particles.settings.startSize = 2.0f;
    particles.settings.startColor = Color(0.4f, 0.0f, 0.0f, 1.0f);
    particles.settings.blendMode = mode;
    particles.Emit(2);
    const int red = Frame().At(kCentreX, kCentreY)[0];
    // Removed, with one more frame run, so that the next mode's particles are drawn over a clear
    // background.
    world.Destroy(object);
    Frame();
    return red;
  };
  // Byte(0.4) is 102: blended at full alpha, the second spot leaves just that, while adding keeps
  // the background and makes the clear colour's red plus 204.
  const int clearRed = Byte(render.clearColor.r);
  EXPECT_NEAR(centreRed(ParticleBlendMode::Alpha), Byte(0.4f), 2);
  EXPECT_NEAR(centreRed(ParticleBlendMode::Additive), clearRed + 2 * Byte(0.4f), 3);
}

TEST_F(RenderSystemTest, ParticlesAreDrawnInTheirColourOverLifetime) {
  SceneObject& object = world.CreateObject("fading");
  object.transform().SetPosition({0.0f, 0.0f, 4.0f});
  auto& particles = object.AddComponent<ParticleSystem>();
  particles.settings.playOnAwake = false;
  particles.settings.shape.type = ParticleShapeType::Point;
  particles.settings.startSpeed = 0.0f;
  particles.settings.startSize = 2.0f;
  particles.settings.startLifetime = 100.0f;
  particles.settings.startColor = Color(1.0f, 1.0f, 1.0f);
  // Both keys are blue, so the age at drawing does not matter; white times blue is blue, and a
  // renderer that used the start colour alone would show white.
  particles.settings.colorOverLifetime = {{{0.0f, Color(0.0f, 0.0f, 1.0f)}, {1.0f, Color(0.0f, 0.0f, 1.0f)}}};
  particles.Emit(1);
  const auto centre = Frame().At(kCentreX, kCentreY);
  EXPECT_LT(centre[0], 60);
  EXPECT_GT(centre[2], 200);
}

TEST_F(RenderSystemTest, ImageHalfFilledCoversTheLeftHalfOfItsRect) {
  SceneObject& widget = AddWidget(AddCanvas());
  auto& image = widget.AddComponent<Image>();
  image.color = Color(0.0f, 1.0f, 0.0f);
  // The samples at a quarter and three quarters of the width sit in the middle of the filled and
  // the empty half, away from the edge; the empty half is not drawn at all.
  image.SetFillAmount(0.5f);
  const RgbaImage picture = Frame();
  const auto left = picture.At(testing::kTestWidth / 4, kCentreY);
  EXPECT_EQ(left[1], 255);
  EXPECT_EQ(left[0], 0);
  EXPECT_TRUE(IsClearColour(picture, testing::kTestWidth * 3 / 4, kCentreY, render.clearColor));
}

TEST_F(RenderSystemTest, ButtonThatIsNotInteractableDrawsItsImageDimmed) {
  SceneObject& widget = AddWidget(AddCanvas());
  widget.AddComponent<Image>().color = Color(1.0f, 1.0f, 1.0f);
  auto& button = widget.AddComponent<Button>();
  button.disabledTint = Color(0.5f, 0.5f, 0.5f, 1.0f);
  EXPECT_EQ(Frame().At(kCentreX, kCentreY)[0], 255);
  button.interactable = false;
  // The tint multiplies the image: 255 x 0.5 is 127.5, so 128 within 2, where the interactable
  // button left the full 255.
  EXPECT_NEAR(Frame().At(kCentreX, kCentreY)[0], 128, 2);
}

TEST_F(RenderSystemTest, ButtonThatIsNotInteractableDimsTheWidgetsOnItToo) {
  SceneObject& widget = AddWidget(AddCanvas());
  widget.AddComponent<Image>().color = Color(0.0f, 0.0f, 1.0f);
  auto& button = widget.AddComponent<Button>();
  button.disabledTint = Color(0.5f, 0.5f, 0.5f, 1.0f);
  // White on blue: the button's own image has no red, so the reading of 128 in the red channel
  // comes from this child alone.
  AddWidget(widget, {40.0f, 40.0f}).AddComponent<Image>().color = Color(1.0f, 1.0f, 1.0f);
  button.interactable = false;
  EXPECT_NEAR(Frame().At(kCentreX, kCentreY)[0], 128, 2);
}

// The game looks down at its scene along -z: the faces a player sees must be lit.
TEST_F(RenderSystemTest, FacesTurnedUpAndTowardsALookingDownCameraAreBothClearlyLit) {
  // Looking at the origin at 45 degrees, the line of sight meets the box at (0, 0.8, 0.8), the
  // edge where top and front join. So points a little above the centre lie on the top and points a
  // little below it on the front.
  camera->transform().SetPosition({0.0f, 3.0f, 3.0f});
  camera->transform().SetRotation(math::LookRotation(Vec3(0.0f, -3.0f, -3.0f)));
  AddMesh(PrimitiveMeshes::Box(Vec3(1.6f)), Material("lit"), Vec3(0.0f));
  const RgbaImage image = Frame();
  const int top = image.At(kCentreX, kCentreY + testing::kTestHeight / 10)[1];
  const int front = image.At(kCentreX, kCentreY - testing::kTestHeight / 10)[1];
  EXPECT_GT(top, 150);
  EXPECT_GT(front, 150);
  EXPECT_NE(top, front) << "the two faces must still read as two";
}

TEST_F(RenderSystemTest, WidgetsDrawOverTheSceneAndHigherCanvasesOverLowerOnes) {
  AddMesh(PrimitiveMeshes::Box(Vec3(3.0f)), Red(), {0.0f, 0.0f, 3.0f});
  // The higher canvas is made first, so the order of creation would give green; only sortingOrder
  // gives blue.
  AddWidget(AddCanvas(2)).AddComponent<Image>().color = Color(0.0f, 0.0f, 1.0f);
  AddWidget(AddCanvas(1)).AddComponent<Image>().color = Color(0.0f, 1.0f, 0.0f);
  const auto pixel = Frame().At(kCentreX, kCentreY);
  EXPECT_EQ((std::array<int, 3>{pixel[0], pixel[1], pixel[2]}), (std::array<int, 3>{0, 0, 255}));
}

TEST_F(RenderSystemTest, ScrollBarDrawsItsHandleAtItsValue) {
  SceneObject& widget = AddWidget(AddCanvas());
  auto& bar = widget.AddComponent<ScrollBar>();
  // A handle a quarter of the bar long takes the last quarter at value 1, on the right. The check
  // at an eighth of the width therefore finds nothing drawn.
  bar.SetSize(0.25f);
  bar.SetValue(1.0f);
  const RgbaImage image = Frame();
  const PixelRect handle = bar.HandleScreenRect();
  EXPECT_FALSE(IsClearColour(image, static_cast<int>(handle.center().x), kCentreY, render.clearColor));
  EXPECT_TRUE(IsClearColour(image, testing::kTestWidth / 8, kCentreY, render.clearColor));
}

TEST_F(RenderSystemTest, SliderFillsItsTrackUpToItsValue) {
  SceneObject& widget = AddWidget(AddCanvas(), {1000.0f, 200.0f});
  widget.AddComponent<Slider>().SetValue(0.5f);
  const RgbaImage image = Frame();
  const PixelRect rect = widget.GetComponent<ScreenRect>()->screenRect();
  // One sample on each side of the value: 0.2 lies in the part filled up to 0.5, 0.8 on the bare
  // track.
  const int filledX = static_cast<int>(rect.min.x + rect.width() * 0.2f);
  const int trackX = static_cast<int>(rect.min.x + rect.width() * 0.8f);
  const int middleY = static_cast<int>(rect.center().y);
  EXPECT_EQ(image.At(filledX, middleY)[0], Byte(render.sliderFillColor.r));
  EXPECT_EQ(image.At(trackX, middleY)[0], Byte(render.sliderTrackColor.r));
  // The track is a band across the middle, not the whole rect.
  EXPECT_TRUE(IsClearColour(image, trackX, static_cast<int>(rect.max.y) - 1, render.clearColor));
}

TEST_F(RenderSystemTest, TextDrawsInsideItsRectOnly) {
  SceneObject& widget = AddWidget(AddCanvas(), {1000.0f, 300.0f});
  auto& label = widget.AddComponent<TextLabel>();
  label.text = "Melt it!";
  label.fontSize = 160.0f;
  label.color = Color(1.0f, 1.0f, 1.0f);
  const RgbaImage image = Frame();
  const PixelRect rect = widget.GetComponent<ScreenRect>()->screenRect();
  EXPECT_GT(CountNonClear(image, rect), 50);
  // Two pixels off the rectangle, so an edge that falls between pixels is not counted as spill.
  // The strips run across the whole width of the image.
  const PixelRect above{{0.0f, rect.max.y + 2.0f}, {static_cast<float>(image.width), static_cast<float>(image.height)}};
  const PixelRect below{{0.0f, 0.0f}, {static_cast<float>(image.width), rect.min.y - 2.0f}};
  EXPECT_EQ(CountNonClear(image, above), 0);
  EXPECT_EQ(CountNonClear(image, below), 0);
}

// Glyphs are coverage over the clear colour, in the label's colour; what is drawn after them is not.
TEST_F(RenderSystemTest, TextBlendsItsColourOverTheSceneAndLeavesLaterWidgetsOpaque) {
  SceneObject& widget = AddWidget(AddCanvas(), {1000.0f, 300.0f});
  auto& label = widget.AddComponent<TextLabel>();
  label.text = "Melt it!";
  label.fontSize = 160.0f;
  label.color = Color(0.0f, 1.0f, 0.0f);
  const RgbaImage text = Frame();
  const PixelRect rect = widget.GetComponent<ScreenRect>()->screenRect();
  int brightGreen = 0;
  for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y) {
    for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x) {
      const auto pixel = text.At(x, y);
      // Blending mixes the clear colour and green by coverage, so red can only fall and green only
      // rise from the clear colour; one level is left for rounding. The assertion ends the test at
      // the first pixel that breaks this.
      ASSERT_LE(pixel[0], Byte(render.clearColor.r) + 1) << "at " << x << ", " << y;
      ASSERT_GE(pixel[1], Byte(render.clearColor.g) - 1) << "at " << x << ", " << y;
      if (pixel[1] > 200) ++brightGreen;
    }
  }
  EXPECT_GT(brightGreen, 20);

  auto blue = std::make_shared<Texture2D>(1, 1);
  blue->SetPixel(0, 0, Color(0.0f, 0.0f, 1.0f));
  blue->Apply();
  render.RegisterSprite("blue", blue);
  // Drawn after the text because its canvas is higher; pure blue with an alpha of 255 shows that
  // the text's blending did not carry over.
  AddWidget(AddCanvas(1)).AddComponent<Image>().sprite = "blue";
  const auto over = Frame().At(kCentreX, kCentreY);
  EXPECT_EQ((std::array<int, 4>{over[0], over[1], over[2], over[3]}), (std::array<int, 4>{0, 0, 255, 255}));
}

TEST_F(RenderSystemTest, RegisteredSpriteTexturesAnImageAndAnUnknownOneIsReportedOnce) {
  auto yellow = std::make_shared<Texture2D>(1, 1);
  yellow->SetPixel(0, 0, Color(1.0f, 1.0f, 0.0f));
  yellow->Apply();
  render.RegisterSprite("star", yellow);
  SceneObject& canvas = AddCanvas();
  AddWidget(canvas).AddComponent<Image>().sprite = "star";
  const auto star = Frame().At(kCentreX, kCentreY);
  EXPECT_EQ((std::array<int, 3>{star[0], star[1], star[2]}), (std::array<int, 3>{255, 255, 0}));

  // Capture starts after the good sprite has been drawn and covers two frames, so a report per
  // frame would show as two lines.
  LogCapture log;
  AddWidget(canvas).AddComponent<Image>().sprite = "moon";
  const auto plain = Frame().At(kCentreX, kCentreY);
  Frame();
  // Without a texture the image falls back to its plain colour, white by default, and covers the
  // star.
  EXPECT_EQ((std::array<int, 3>{plain[0], plain[1], plain[2]}), (std::array<int, 3>{255, 255, 255}));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("\"moon\""), std::string::npos);
}

// Plain colour, text and icons that sample as the atlas does share one texture, so the interface
// is one draw; an icon still clamps at its edges as on a texture of its own.
TEST_F(RenderSystemTest, TextPlainColourAndAnIconDrawInOneCallAndEachKeepsItsLook) {
  auto icon = std::make_shared<Texture2D>(2, 2);
  // Rows run from the bottom: red and green are the lower pair, blue and yellow the upper, as the
  // corner checks read them.
  icon->SetPixels({Color(1.0f, 0.0f, 0.0f), Color(0.0f, 1.0f, 0.0f), Color(0.0f, 0.0f, 1.0f), Color(1.0f, 1.0f, 0.0f)});
  icon->SetWrapMode(WrapMode::Clamp);
  icon->Apply();
  render.RegisterSprite("icon", icon);
  SceneObject& canvas = AddCanvas();
  SceneObject& plain = AddWidget(canvas, {200.0f, 200.0f});
  // Offsets of 500, 0 and -500 with heights of 200 or 300 keep the three widgets apart, so none
  // covers another's samples.
  plain.GetComponent<ScreenRect>()->anchoredPosition = {-300.0f, 500.0f};
  plain.AddComponent<Image>().color = Color(0.0f, 1.0f, 0.0f);
  SceneObject& iconWidget = AddWidget(canvas, {300.0f, 300.0f});
  iconWidget.AddComponent<Image>().sprite = "icon";
  SceneObject& text = AddWidget(canvas, {1000.0f, 300.0f});
  text.GetComponent<ScreenRect>()->anchoredPosition = {0.0f, -500.0f};
  auto& label = text.AddComponent<TextLabel>();
  label.text = "Melt";
  label.fontSize = 160.0f;
  label.color = Color::White();

  const RgbaImage picture = Frame();
  EXPECT_EQ(render.uiDrawCount(), 1);
  const Vec2 plainCentre = plain.GetComponent<ScreenRect>()->screenRect().center();
  const auto green = picture.At(static_cast<int>(plainCentre.x), static_cast<int>(plainCentre.y));
  EXPECT_EQ((std::array<int, 3>{green[0], green[1], green[2]}), (std::array<int, 3>{0, 255, 0}));
  const PixelRect iconRect = iconWidget.GetComponent<ScreenRect>()->screenRect();
  // The pixels just inside the icon's corners, to a sixteenth.
  const auto corner = [&](bool right, bool top) {
    const auto x = right ? std::lround(iconRect.max.x) - 1 : std::lround(iconRect.min.x);
    const auto y = top ? std::lround(iconRect.max.y) - 1 : std::lround(iconRect.min.y);
    const auto pixel = picture.At(static_cast<int>(x), static_cast<int>(y));
    // Dividing by 16 forgives a trace of blending: 240 to 255 gives 15 and 0 to 15 gives 0.
    // Wrapping round to the opposite edge would mix in more than that.
    return std::array<int, 3>{pixel[0] / 16, pixel[1] / 16, pixel[2] / 16};
  };
  EXPECT_EQ(corner(false, false), (std::array<int, 3>{15, 0, 0}));
  EXPECT_EQ(corner(true, false), (std::array<int, 3>{0, 15, 0}));
  EXPECT_EQ(corner(false, true), (std::array<int, 3>{0, 0, 15}));
  EXPECT_EQ(corner(true, true), (std::array<int, 3>{15, 15, 0}));
  EXPECT_GT(CountNonClear(picture, text.GetComponent<ScreenRect>()->screenRect()), 30);
}

// Such an icon is drawn from its own texture, so it does not share the atlas's smoothing.
TEST_F(RenderSystemTest, AnIconThatAsksForPointSamplingKeepsItsHardEdge) {
  auto icon = std::make_shared<Texture2D>(2, 1);
  // Stretched over the whole canvas, the border between the two texels falls at the centre column;
  // smooth sampling would give greys on both sides of it.
  icon->SetPixels({Color(0.0f, 0.0f, 0.0f), Color(1.0f, 1.0f, 1.0f)});
  icon->SetFilterMode(FilterMode::Point);
  icon->Apply();
  render.RegisterSprite("icon", icon);
  AddWidget(AddCanvas()).AddComponent<Image>().sprite = "icon";
  const RgbaImage picture = Frame();
  EXPECT_EQ(picture.At(kCentreX - 1, kCentreY)[0], 0);
  EXPECT_EQ(picture.At(kCentreX, kCentreY)[0], 255);
}

TEST_F(RenderSystemTest, ScreenshotIsWrittenAsPng) {
  AddMesh(PrimitiveMeshes::Sphere(), Red(), {0.0f, 0.0f, 3.0f});
  MeshRenderer& cube = AddMesh(PrimitiveMeshes::Box(Vec3(0.6f)), Red(), {0.9f, -1.2f, 4.0f});
  cube.transform().SetRotation(glm::angleAxis(glm::radians(35.0f), glm::normalize(Vec3(1.0f, 1.0f, 0.0f))));
  SceneObject& canvas = AddCanvas();
  auto& title = AddWidget(canvas, {1000.0f, 200.0f}).AddComponent<TextLabel>();
  title.text = "Scrapcast 3×";
  title.fontSize = 150.0f;
  title.GetComponent<ScreenRect>()->anchoredPosition = {0.0f, 700.0f};
  auto& bar = AddWidget(canvas, {800.0f, 80.0f}).AddComponent<Image>();
  bar.color = Color(0.2f, 0.8f, 0.3f);
  bar.SetFillAmount(0.6f);
  bar.GetComponent<ScreenRect>()->anchoredPosition = {0.0f, -700.0f};
  Frame();
  const auto path = std::filesystem::temp_directory_path() / "scrapcast_render_test.png";
  std::string error;
  ASSERT_TRUE(render.WriteScreenshot(path.string(), error)) << error;
  // The signature, IHDR and IEND of a PNG take 45 bytes, so more than 100 means that picture data
  // was written too.
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  // A folder that does not exist is reported, not ignored.
  EXPECT_FALSE(render.WriteScreenshot("/nonexistent-folder/shot.png", error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos);
}

struct MissingFontTest : GlWindowFixture {
  // Left empty so that the test can set fontPath before the window opens.
  void SetUp() override {}
};

TEST_F(MissingFontTest, MissingFontIsReportedOnceAndTextIsSkipped) {
  render.fontPath = "/nonexistent/font.ttf";
  // Made before OpenWindow, so the message is caught whether the font is looked for then or at the
  // first text.
  LogCapture log;
  OpenWindow();
  SceneObject& canvas = world.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  SceneObject& widget = world.CreateObject("label", &canvas);
  widget.AddComponent<ScreenRect>().StretchToParent();
  widget.AddComponent<TextLabel>().text = "Hello";
  const RgbaImage image = Frame();
  // A second frame, so that a message written per frame would be counted twice.
  Frame();
  EXPECT_EQ(log.Count("cannot read the font /nonexistent/font.ttf; install fonts-dejavu-core; text is not drawn"), 1);
  EXPECT_TRUE(IsClearColour(image, kCentreX, kCentreY, render.clearColor));
}

struct RuntimeDrawingTest : GlWindowFixture {
  // The last argument keeps the fixture from attaching the renderer, which leaves that to
  // runtime->Run.
  void SetUp() override { OpenWindow(testing::kTestWidth, testing::kTestHeight, false); }
};

TEST_F(RuntimeDrawingTest, WindowedRuntimeAttachesTheRendererAndDrawsEveryFrame) {
  SceneObject& object = world.CreateObject("cube");
  object.transform().SetPosition({0.0f, 0.0f, 3.0f});
  object.AddComponent<MeshRenderer>().SetMesh(PrimitiveMeshes::Box());
  EXPECT_FALSE(render.IsAttached());
  int frames = 0;
  // The callback says whether to go on: true twice, then false. The draw count checked below is
  // that of one frame, so it stays at 1.
  runtime->Run([&] { return frames++ < 2; });
  EXPECT_TRUE(render.IsAttached());
  EXPECT_EQ(render.meshDrawCount(), 1);
}

struct WindowSizeTest : GlWindowFixture, ::testing::WithParamInterface<std::pair<int, int>> {
  void SetUp() override { OpenWindow(GetParam().first, GetParam().second); }
};

TEST_P(WindowSizeTest, CubeStaysCentredAtAnyWindowSize) {
  SceneObject& object = world.CreateObject("cube");
  object.transform().SetPosition({0.0f, 0.0f, 3.0f});
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.SetMesh(PrimitiveMeshes::Box(Vec3(0.5f)));
  renderer.SetSharedMaterial(std::make_shared<Material>(Red()));
  const RgbaImage image = Frame();
  ASSERT_EQ(image.width, GetParam().first);
  ASSERT_EQ(image.height, GetParam().second);
  EXPECT_GT(image.At(image.width / 2, image.height / 2)[0], 100);
  // A quarter of the height to the side stays inside the image at both sizes: 80 + 71 = 151 of 160
  // columns, and 150 + 40 = 190 of 300.
  EXPECT_TRUE(IsClearColour(image, image.width / 2 + image.height / 4, image.height / 2, render.clearColor));
}

INSTANTIATE_TEST_SUITE_P(PortraitAndLandscape, WindowSizeTest,
                         ::testing::Values(std::pair{160, 284}, std::pair{300, 160}));

}  // namespace
}  // namespace engine
