// The interface's kept picture: used once the widgets hold still, matching a direct draw, and
// dropped on the frame anything that shapes the widgets' pixels changes.
#include "engine/render/gl_ui_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/gl_test_window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/text_label.h"

namespace engine {
namespace {

using testing::GlWindowFixture;

// Translucent widgets stacked over the screen blend in 8 bits a step at a time when drawn directly,
// but as one premultiplied step from the kept picture; the roundings may then part by this much.
constexpr int kBlendRounding = 2;

int MaxChannelDifference(const RgbaImage& a, const RgbaImage& b) {
  int most = 0;
  for (std::size_t at = 0; at < a.pixels.size(); ++at) {
    if (at % 4 == 3) continue;  // the screen's alpha is never seen
    most = std::max(most, std::abs(a.pixels[at] - b.pixels[at]));
  }
  return most;
}

std::shared_ptr<Texture2D> Checkers(int side, FilterMode filter) {
  auto texture = std::make_shared<Texture2D>(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x)
      texture->SetPixel(x, y, (x + y) % 2 == 0 ? Color(1.0f, 0.8f, 0.0f) : Color(0.1f, 0.0f, 0.6f));
  }
  texture->SetFilterMode(filter);
  texture->Apply();
  return texture;
}

// A translucent panel with a label and a half-filled bar on it, an opaque button with a caption, an
// icon from the atlas and a large one bound on its own, as the game's screens have.
struct GlUiLayerTest : GlWindowFixture {
  std::shared_ptr<Texture2D> smallIcon = Checkers(8, FilterMode::Bilinear);
  std::shared_ptr<Texture2D> largeIcon = Checkers(300, FilterMode::Point);  // too large for the atlas
  Image* panel = nullptr;
  Image* bar = nullptr;
  TextLabel* label = nullptr;

  void SetUp() override {
    GlWindowFixture::SetUp();
    render.RegisterSprite("small", smallIcon);
    render.RegisterSprite("large", largeIcon);
    SceneObject& canvas = world.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    panel = &AddWidget(canvas, {900.0f, 600.0f}, {0.0f, 400.0f}).AddComponent<Image>();
    panel->color = Color(0.1f, 0.1f, 0.2f, 0.6f);
    label = &AddWidget(panel->sceneObject(), {800.0f, 250.0f}, {0.0f, 120.0f}).AddComponent<TextLabel>();
    label->text = "Copper 20%";
    label->fontSize = 150.0f;
    label->color = Color(1.0f, 1.0f, 1.0f, 0.9f);
    bar = &AddWidget(panel->sceneObject(), {800.0f, 150.0f}, {0.0f, -150.0f}).AddComponent<Image>();
    bar->color = Color(0.9f, 0.5f, 0.1f, 0.8f);
    bar->SetFillAmount(0.5f);
    SceneObject& button = AddWidget(canvas, {600.0f, 200.0f}, {0.0f, -150.0f});
    button.AddComponent<Image>().color = Color(0.2f, 0.6f, 0.3f);
    auto& caption = AddWidget(button, {500.0f, 150.0f}, {0.0f, 0.0f}).AddComponent<TextLabel>();
    caption.text = "Melt";
    caption.fontSize = 120.0f;
    AddWidget(canvas, {250.0f, 250.0f}, {-300.0f, -500.0f}).AddComponent<Image>().sprite = "small";
    AddWidget(canvas, {350.0f, 350.0f}, {250.0f, -500.0f}).AddComponent<Image>().sprite = "large";
  }

  SceneObject& AddWidget(SceneObject& parent, const Vec2& size, const Vec2& position) {
    SceneObject& widget = world.CreateObject("widget", &parent);
    auto& rect = widget.AddComponent<ScreenRect>();
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return widget;
  }

  // Runs frames until one is drawn from the kept picture, and gives that frame's picture.
  RgbaImage KeptFrame() {
    for (int frame = 0; frame <= GlUiLayer::kStillFramesBeforeKeeping; ++frame) {
      const int keptBefore = render.uiKeptFrameCount();
      RgbaImage picture = Frame();
      if (render.uiKeptFrameCount() > keptBefore) return picture;
    }
    ADD_FAILURE() << "the still interface was never drawn from its kept picture";
    return {};
  }
};

TEST_F(GlUiLayerTest, AStillInterfaceIsDrawnFromItsKeptPictureAsADirectDrawWouldLookInOneCall) {
  const RgbaImage direct = Frame();
  EXPECT_EQ(render.uiKeptFrameCount(), 0);
  const RgbaImage kept = KeptFrame();
  EXPECT_LE(MaxChannelDifference(direct, kept), kBlendRounding);
  const RgbaImage later = Frame();
  EXPECT_EQ(render.uiKeptFrameCount(), 2);
  EXPECT_EQ(render.uiDrawCount(), 1);
  EXPECT_EQ(MaxChannelDifference(kept, later), 0);
}

struct Change {
  std::string name;
  std::function<void(GlUiLayerTest&)> apply;
};

// Each change shapes the widgets' pixels in its own way: if the kept picture outlived one of them,
// that frame would still show the picture from before it.
TEST_F(GlUiLayerTest, AnyChangeIsDrawnDirectlyOnItsFrameAndKeptAgainOnceItHolds) {
  const Change changes[] = {
      {"text", [](GlUiLayerTest& test) { test.label->text = "Copper 30%"; }},
      {"fill", [](GlUiLayerTest& test) { test.bar->SetFillAmount(0.75f); }},
      {"colour", [](GlUiLayerTest& test) { test.panel->color = Color(0.5f, 0.1f, 0.1f, 0.6f); }},
      {"an atlas icon's pixels",
       [](GlUiLayerTest& test) {
         test.smallIcon->SetPixels(std::vector<Color>(64, Color(0.0f, 1.0f, 0.0f)));
         test.smallIcon->Apply();
       }},
      {"an own texture's filtering", [](GlUiLayerTest& test) { test.largeIcon->SetFilterMode(FilterMode::Bilinear); }},
      {"an own texture's pixels",
       [](GlUiLayerTest& test) {
         test.largeIcon->SetPixels(std::vector<Color>(300 * 300, Color(0.0f, 1.0f, 1.0f)));
         test.largeIcon->Apply();
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    const RgbaImage before = KeptFrame();
    const int keptBefore = render.uiKeptFrameCount();
    change.apply(*this);
    const RgbaImage changed = Frame();
    EXPECT_EQ(render.uiKeptFrameCount(), keptBefore) << "drawn from the kept picture";
    EXPECT_GT(MaxChannelDifference(before, changed), 8) << "the change does not show";
    EXPECT_LE(MaxChannelDifference(changed, KeptFrame()), kBlendRounding);
  }
}

// A bar that moves every frame costs no keeping.
TEST_F(GlUiLayerTest, AWidgetThatChangesEveryFrameIsNeverKept) {
  for (int frame = 0; frame < 4 * GlUiLayer::kStillFramesBeforeKeeping; ++frame) {
    bar->SetFillAmount(0.2f + 0.05f * static_cast<float>(frame));
    Frame();
  }
  EXPECT_EQ(render.uiKeptFrameCount(), 0);
}

TEST_F(GlUiLayerTest, AFrameOnAScreenOfAnotherSizeIsDrawnDirectly) {
  GlUiLayer layer;
  GlQuadBatch batch([](const std::shared_ptr<const Texture2D>&) {});
  const auto present = [&](const glm::ivec2& size) {
    batch.Begin(size);
    batch.Add({{10.0f, 10.0f}, {50.0f, 30.0f}, Vec2(0.0f), Vec2(0.0f), Color(1.0f, 0.0f, 0.0f, 0.5f)});
    return layer.Present(batch, size, 0);
  };
  for (int frame = 0; frame < GlUiLayer::kStillFramesBeforeKeeping; ++frame) EXPECT_FALSE(present({160, 284}));
  EXPECT_TRUE(present({160, 284}));
  EXPECT_GT(layer.texelCount(), 0);
  EXPECT_LE(layer.texelCount(), 40 * 20) << "only the box the quad covers is kept";
  EXPECT_FALSE(present({284, 160}));
  EXPECT_FALSE(present({160, 284})) << "a size seen before still needs the frames to hold again";
}

}  // namespace
}  // namespace engine
