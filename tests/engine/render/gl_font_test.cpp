// Text on screen: glyphs rasterised at the size they are drawn, sharp at small and large sizes alike.
#include "engine/render/gl_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/gl_test_window.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"

namespace engine {
namespace {

using testing::Byte;

constexpr int kSide = 256;

// A square window whose canvas is laid out in screen pixels, so a label's fontSize is its pixel size.
struct GlFontTest : testing::GlWindowFixture {
  void SetUp() override {
    OpenWindow(kSide, kSide);
    render.clearColor = Color(0.0f, 0.0f, 0.0f);
  }

  TextLabel& AddLabel(const char* text, float pixels, int sortingOrder = 0) {
    SceneObject& canvas = world.CreateObject("canvas");
    auto& scaling = canvas.AddComponent<Canvas>();
    scaling.referenceResolution = Vec2(kSide);
    scaling.sortingOrder = sortingOrder;
    SceneObject& widget = world.CreateObject("label", &canvas);
    widget.AddComponent<ScreenRect>().StretchToParent();
    auto& label = widget.AddComponent<TextLabel>();
    label.text = text;
    label.fontSize = pixels;
    label.color = Color::White();
    return label;
  }

  // Coverage (0 to 1) of each pixel of the middle row, left to right.
  std::vector<float> MiddleRow() {
    const RgbaImage image = Frame();
    std::vector<float> row;
    for (int x = 0; x < image.width; ++x) row.push_back(image.At(x, image.height / 2)[1] / 255.0f);
    return row;
  }
};

// An 'l' is one upright stroke: across it, coverage should rise from nothing to full within a
// pixel on each side, where a scaled bitmap smears its edges over several.
TEST_F(GlFontTest, AStrokeIsFullyCoveredInsideWithAtMostOnePartPixelOnEachEdge) {
  for (const float pixels : {24.0f, 64.0f, 180.0f}) {
    TextLabel& label = AddLabel("l", pixels);
    const std::vector<float> row = MiddleRow();
    const int partial =
        static_cast<int>(std::count_if(row.begin(), row.end(), [](float c) { return c > 0.05f && c < 0.95f; }));
    const int full = static_cast<int>(std::count_if(row.begin(), row.end(), [](float c) { return c >= 0.95f; }));
    EXPECT_LE(partial, 2) << pixels << " px";
    // DejaVu's stem is 0.077 of the line height.
    EXPECT_GE(full, static_cast<int>(pixels * 0.077f) - 1) << pixels << " px";
    EXPECT_GE(full, 1) << pixels << " px";
    world.Destroy(*label.sceneObject().parent());
  }
}

TEST_F(GlFontTest, GlyphsAreRasterisedOncePerSizeAndAgainForANewSize) {
  std::string error;
  GlUiAtlas atlas;
  std::unique_ptr<GlFont> font = GlFont::Load(RenderSystem::kDefaultFontPath, atlas, error);
  ASSERT_TRUE(font) << error;
  GlQuadBatch batch([&atlas](const std::shared_ptr<const Texture2D>&) { atlas.Bind(); });
  const PixelRect rect{{0.0f, 0.0f}, {kSide, kSide}};
  const auto layout = [&](float pixels) {
    font->Layout("Melt 10%", pixels, TextAlignment::Center, rect, Color::White(), batch);
    return font->rasterisedGlyphCount();
  };
  // M e l t 1 0 %, and a blank for the space.
  EXPECT_EQ(layout(30.0f), 7);
  EXPECT_EQ(layout(30.0f), 7);
  EXPECT_EQ(layout(30.1f), 7) << "sizes a quarter pixel apart share their bitmaps";
  EXPECT_EQ(layout(45.0f), 14);
  EXPECT_FLOAT_EQ(font->LineWidth("Melt 10%", 45.0f), font->LineWidth("Melt 10%", 30.0f) * 1.5f);
  // Text larger than any bitmap the atlas keeps is magnified from the largest (the first such text
  // grows the atlas, which forgets what it held); sizes that are no size at all draw nothing.
  layout(1000.0f);
  const int magnified = layout(1000.0f);
  for (const float pixels : {2000.0f, 0.0f, -5.0f, std::nanf(""), INFINITY}) EXPECT_EQ(layout(pixels), magnified);
}

// Huge text (52 glyphs of about 140 x 190 texels) fills the atlas mid-frame; what was laid out before must still draw
// from the old contents, and the small text and the icon drawn next frame must come back as they were.
TEST_F(GlFontTest, AFullAtlasStartsOverWithoutSpoilingTextOrIconsDrawnBeforeOrAfter) {
  AddLabel("Copper", 40.0f);
  // Large enough to sit where the huge glyphs go once the atlas starts over.
  constexpr int kIconSide = 24;
  auto icon = std::make_shared<Texture2D>(kIconSide, kIconSide);
  for (int y = 0; y < kIconSide; ++y) {
    for (int x = 0; x < kIconSide; ++x) icon->SetPixel(x, y, Color(x / float(kIconSide), y / float(kIconSide), 0.5f));
  }
  icon->Apply();
  render.RegisterSprite("icon", icon);
  SceneObject& iconCanvas = world.CreateObject("icon canvas");
  iconCanvas.AddComponent<Canvas>().referenceResolution = Vec2(kSide);
  SceneObject& image = world.CreateObject("icon", &iconCanvas);
  image.AddComponent<ScreenRect>().sizeDelta = {64.0f, 64.0f};
  image.AddComponent<Image>().sprite = "icon";
  const RgbaImage alone = Frame();
  TextLabel& huge = AddLabel("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 230.0f, 1);
  huge.sceneObject().GetComponent<ScreenRect>()->anchoredPosition = {0.0f, 2.0f * kSide};  // off screen
  for (int frame = 0; frame < 2; ++frame) {
    const RgbaImage both = Frame();
    int differing = 0;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) differing += alone.At(x, y) != both.At(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "frame " << frame;
  }
}

}  // namespace
}  // namespace engine
