// Where anchored and stretched rects land on screens of different sizes and scale modes.
#include "engine/ui/screen_rect.h"

#include <gtest/gtest.h>

#include <ostream>

#include "ui_fixture.h"

namespace engine {
namespace {

// Checks the way from anchors to screen pixels: the anchors pick a span of the parent's rect,
// sizeDelta is added to that span, and the pivot is set at the anchor plus anchoredPosition.
// Offsets and sizes are in reference pixels and are multiplied by the canvas scale factor, which
// depends on the screen size and the scale mode. y grows upwards from the bottom-left corner.
// Rects are read right after SetScreenSize, without a frame in between.
void ExpectRect(const PixelRect& rect, Vec2 min, Vec2 max) {
  EXPECT_FLOAT_EQ(rect.min.x, min.x);
  EXPECT_FLOAT_EQ(rect.min.y, min.y);
  EXPECT_FLOAT_EQ(rect.max.x, max.x);
  EXPECT_FLOAT_EQ(rect.max.y, max.y);
}

class ScreenRectLayout : public UiFixture {
 protected:
  // Tests keep the returned reference while later calls create more objects, so a component must
  // stay where it is in memory.
  ScreenRect& Rect(SceneObject& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    auto& rect = world.CreateObject("rect", &parent).AddComponent<ScreenRect>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
  }
};

TEST_F(ScreenRectLayout, CornerAnchoredRectsFollowTheirCornersAtTwoScreenSizes) {
  // Top-right corner, pivot top-right, 40 px in from both edges.
  ScreenRect& topRight = Rect(root(), {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {200, 100});
  // Bottom-left corner, centred pivot.
  ScreenRect& bottomLeft = Rect(root(), {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 50}, {200, 100});

  ui.SetScreenSize({1080, 1920});
  // The pivot lands at (1080 - 40, 1920 - 40) = (1040, 1880), and the 200 x 100 size extends left
  // and down from it.
  ExpectRect(topRight.screenRect(), {840, 1780}, {1040, 1880});
  ExpectRect(bottomLeft.screenRect(), {0, 0}, {200, 100});

  ui.SetScreenSize({540, 960});
  ExpectRect(topRight.screenRect(), {420, 890}, {520, 940});
  ExpectRect(bottomLeft.screenRect(), {0, 0}, {100, 50});
}

TEST_F(ScreenRectLayout, StretchedRectsKeepTheirMarginsInScaledPixels) {
  // Full width bar along the top, 20 px side margins, 150 px tall.
  ScreenRect& bar = Rect(root(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-40, 150});
  // Starts with no size in the corner, so the full-screen result can come only from
  // StretchToParent.
  ScreenRect& full = Rect(root(), {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0});
  full.StretchToParent();

  ui.SetScreenSize({1080, 1920});
  // The anchors span 1080 and sizeDelta takes 40 off; the centred pivot splits that into 20 on
  // each side.
  ExpectRect(bar.screenRect(), {20, 1770}, {1060, 1920});
  ExpectRect(full.screenRect(), {0, 0}, {1080, 1920});

  ui.SetScreenSize({540, 960});
  ExpectRect(bar.screenRect(), {10, 885}, {530, 960});
  ExpectRect(full.screenRect(), {0, 0}, {540, 960});
}

TEST_F(ScreenRectLayout, ChildrenAreAnchoredInTheirParentsRect) {
  ScreenRect& parent = Rect(root(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
  ScreenRect& child = Rect(parent.sceneObject(), {0, 0}, {0.5f, 1}, {0, 0}, {10, 0}, {0, 0});
  // An object without a rect in between passes its parent's rect through.
  SceneObject& group = world.CreateObject("group", &parent.sceneObject());
  ScreenRect& grandchild = Rect(group, {1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 50});

  ui.SetScreenSize({1080, 1920});
  ExpectRect(parent.screenRect(), {340, 860}, {740, 1060});
  ExpectRect(child.screenRect(), {350, 860}, {550, 1060});
  // Anchored at the parent's bottom-right corner, (740, 860), and growing left and up by 50.
  ExpectRect(grandchild.screenRect(), {690, 860}, {740, 910});
  EXPECT_EQ(ScreenCenterOf(parent), Vec2(540, 960));
}

struct ScaleCase {
  CanvasScaleMode mode;
  Vec2 screen;
  float scale;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScaleCase; without it a failing case is shown as raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << "mode " << static_cast<int>(c.mode) << " on " << c.screen.x << "x" << c.screen.y;
}

// UiFixture is already a Test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class CanvasScale : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, ScaleFactorFollowsTheMode) {
  canvas->scaleMode = GetParam().mode;
  ui.SetScreenSize(GetParam().screen);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), GetParam().scale);
  EXPECT_EQ(canvas->screenRect().max, GetParam().screen);
}

// Width gives 1080 / 1080 = 1 and height 2400 / 1920 = 1.25 on the tall screen; FitInside takes
// the smaller of the two. On the wide screen the height ratio, 720 / 1920 = 0.375, is the smaller.
INSTANTIATE_TEST_SUITE_P(TallAndWideScreens, CanvasScale,
                         ::testing::Values(ScaleCase{CanvasScaleMode::MatchWidth, {1080, 2400}, 1.0f},
                                           ScaleCase{CanvasScaleMode::MatchHeight, {1080, 2400}, 1.25f},
                                           ScaleCase{CanvasScaleMode::FitInside, {1080, 2400}, 1.0f},
                                           ScaleCase{CanvasScaleMode::MatchWidth, {1280, 720}, 1280.0f / 1080.0f},
                                           ScaleCase{CanvasScaleMode::MatchHeight, {1280, 720}, 0.375f},
                                           ScaleCase{CanvasScaleMode::FitInside, {1280, 720}, 0.375f}));

TEST_F(ScreenRectLayout, MatchWidthKeepsWidthsAndLetsATallScreenShowMoreHeight) {
  canvas->scaleMode = CanvasScaleMode::MatchWidth;
  ui.SetScreenSize({540, 1200});
  ScreenRect& top = Rect(root(), {0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 100});
  // The scale is 540 / 1080 = 0.5, so 100 reference pixels become 50; the extra screen height does
  // not stretch the bar.
  ExpectRect(top.screenRect(), {0, 1150}, {540, 1200});
}

// Uses a plain TEST with its own World, because UiFixture would add a UiSystem.
TEST(CanvasWithoutUiSystem, UsesTheReferenceResolutionAsTheScreen) {
  World world;
  auto& canvas = world.CreateObject("canvas").AddComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
  EXPECT_EQ(canvas.screenSize(), Vec2(1080, 1920));
}

}  // namespace
}  // namespace engine
