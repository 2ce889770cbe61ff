// Horizontal layout: children share the width by their flexible widths; inactive ones take none.
#include "engine/ui/horizontal_layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/layout_element.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Places segments in a half-scale bar and checks how the layout divides the bar's width among
// them. Segment adds children from left to right, and the layout overrides the small rect each was
// created with. Rects are read straight after a change, with no frame run in between, so
// screenRect must already reflect new children, weights and active states.
class HorizontalLayoutBar : public UiFixture {
 protected:
  // A 1000 x 100 reference bar at the bottom-left: 500 x 50 on the 540 x 960 screen.
  HorizontalLayoutBar()
      : bar(Panel(root(), "bar", {0, 0}, {1000, 100})), layout(bar.AddComponent<HorizontalLayout>()) {}

  ScreenRect& Segment(float flexibleWidth) {
    SceneObject& object = Panel(bar, "segment", {0, 0}, {10, 10});
    object.AddComponent<LayoutElement>().flexibleWidth = flexibleWidth;
    return *object.GetComponent<ScreenRect>();
  }

  // Declared before layout, because members are initialised in this order and layout is added to
  // bar.
  SceneObject& bar;
  HorizontalLayout& layout;
};

TEST_F(HorizontalLayoutBar, SegmentsShareTheWidthInProportionToTheirFlexibleWidths) {
  ScreenRect& a = Segment(0.5f);
  ScreenRect& b = Segment(0.3f);
  ScreenRect& c = Segment(0.2f);
  EXPECT_FLOAT_EQ(a.screenRect().min.x, 0.0f);
  EXPECT_FLOAT_EQ(a.screenRect().width(), 250.0f);
  EXPECT_FLOAT_EQ(b.screenRect().min.x, 250.0f);
  EXPECT_FLOAT_EQ(b.screenRect().width(), 150.0f);
  EXPECT_FLOAT_EQ(c.screenRect().max.x, 500.0f);
  // The height is filled too: the segment's own 10 reference pixels would give 5.
  EXPECT_FLOAT_EQ(c.screenRect().height(), 50.0f);
}

TEST_F(HorizontalLayoutBar, InactiveSegmentTakesNoSpaceAndTheOthersCloseUp) {
  ScreenRect& a = Segment(1.0f);
  ScreenRect& hidden = Segment(5.0f);
  ScreenRect& c = Segment(3.0f);
  hidden.sceneObject().SetActive(false);
  // Weights 1 and 3 remain, so a gets 500 * 1 / 4 = 125 and c gets 375.
  EXPECT_FLOAT_EQ(a.screenRect().width(), 125.0f);
  EXPECT_FLOAT_EQ(c.screenRect().min.x, 125.0f);
  EXPECT_FLOAT_EQ(c.screenRect().width(), 375.0f);

  hidden.sceneObject().SetActive(true);
  EXPECT_FLOAT_EQ(hidden.screenRect().width(), 500.0f * 5.0f / 9.0f);
}

TEST_F(HorizontalLayoutBar, PaddingAndSpacingComeOffBeforeTheWidthIsShared) {
  layout.padding = {20, 60, 10, 30};  // left, right, top, bottom in reference pixels
  layout.spacing = 40;
  ScreenRect& a = Segment(1.0f);
  ScreenRect& b = Segment(1.0f);
  // Inner width (1000 - 80 - 40) / 2 = 440 reference = 220 screen per segment.
  EXPECT_FLOAT_EQ(a.screenRect().min.x, 10.0f);
  EXPECT_FLOAT_EQ(a.screenRect().max.x, 230.0f);
  EXPECT_FLOAT_EQ(b.screenRect().min.x, 250.0f);
  EXPECT_FLOAT_EQ(b.screenRect().max.x, 470.0f);
  // y grows upwards, so the bottom padding of 30 sets min.y to 15, and the top padding of 10 sets
  // max.y to (100 - 10) / 2 = 45.
  EXPECT_FLOAT_EQ(a.screenRect().min.y, 15.0f);
  EXPECT_FLOAT_EQ(a.screenRect().max.y, 45.0f);
}

TEST_F(HorizontalLayoutBar, ZeroFlexibleWidthsLeaveEverySegmentEmpty) {
  ScreenRect& a = Segment(0.0f);
  // A negative weight counts as none, and so does a missing LayoutElement; the total of zero must
  // not end in a division.
  ScreenRect& b = Segment(-1.0f);
  ScreenRect& plain = *Panel(bar, "no element", {0, 0}, {10, 10}).GetComponent<ScreenRect>();
  EXPECT_FLOAT_EQ(a.screenRect().width(), 0.0f);
  EXPECT_FLOAT_EQ(b.screenRect().width(), 0.0f);
  EXPECT_FLOAT_EQ(plain.screenRect().width(), 0.0f);
}

TEST_F(HorizontalLayoutBar, DisabledLayoutLeavesChildrenOnTheirOwnAnchors) {
  ScreenRect& a = Segment(1.0f);
  layout.SetEnabled(false);
  // The segment's own 10 reference pixels at half scale; its flexible width no longer matters.
  EXPECT_FLOAT_EQ(a.screenRect().width(), 5.0f);
}

}  // namespace
}  // namespace engine
