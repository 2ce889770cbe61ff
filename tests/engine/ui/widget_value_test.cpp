// The values widgets hold: limited fill amounts, scroll-bar values and slider ranges.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/slider.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// Checks the numbers widgets keep and when they report them. FractionWidgets feeds given/kept
// pairs to the image fill and to the scroll bar's value and size, which share one 0 to 1 rule. The
// UiFixture tests turn fractions into screen pixels, where a panel unit is half a pixel.
// SliderValue sets a slider's range and then records its notifications, so its tests can compare
// the exact sequence of changes.
struct Limited {
  float given;
  float kept;
};

void PrintTo(const Limited& c, std::ostream* os) { *os << c.given << " kept as " << c.kept; }

class FractionWidgets : public UiFixture, public ::testing::WithParamInterface<Limited> {};

TEST_P(FractionWidgets, FillAmountAndScrollValueAreLimitedToZeroToOne) {
  SceneObject& object = Panel(root(), "bar", {0, 0}, {400, 40});
  auto& image = object.AddComponent<Image>();
  auto& scrollBar = object.AddComponent<ScrollBar>();
  image.SetFillAmount(GetParam().given);
  scrollBar.SetValue(GetParam().given);
  scrollBar.SetSize(GetParam().given);
  EXPECT_FLOAT_EQ(image.fillAmount(), GetParam().kept);
  EXPECT_FLOAT_EQ(scrollBar.value(), GetParam().kept);
  EXPECT_FLOAT_EQ(scrollBar.size(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(InsideAndOutside, FractionWidgets,
                         ::testing::Values(Limited{-0.5f, 0.0f}, Limited{0.0f, 0.0f}, Limited{0.25f, 0.25f},
                                           Limited{1.0f, 1.0f}, Limited{1.2f, 1.0f}));

TEST_F(UiFixture, ImageFillsItsRectFromTheLeft) {
  SceneObject& object = Panel(root(), "bar", {100, 100}, {400, 40});  // 200..400 x 50..70 on screen
  auto& image = object.AddComponent<Image>();
  // The 400-unit panel starts at 50 px and is 200 px wide, so a quarter fill is 50 px, from 50 to
  // 100; the height of 20 px stays whole.
  image.SetFillAmount(0.25f);
  const PixelRect filled = image.FilledScreenRect();
  EXPECT_FLOAT_EQ(filled.min.x, 50.0f);
  EXPECT_FLOAT_EQ(filled.max.x, 100.0f);
  EXPECT_FLOAT_EQ(filled.height(), 20.0f);
}

TEST_F(UiFixture, ScrollBarHandleTravelsTheTrackLessItsOwnLength) {
  SceneObject& object = Panel(root(), "bar", {0, 0}, {1000, 40});  // 500 px wide on screen
  auto& scrollBar = object.AddComponent<ScrollBar>();
  // The handle takes 0.2 of 500 px, which is 100 px and leaves 400 px of travel. Value 1 thus puts
  // its left edge at 400 and its right edge on the track's end.
  scrollBar.SetSize(0.2f);
  scrollBar.SetValue(0.0f);
  EXPECT_FLOAT_EQ(scrollBar.HandleScreenRect().min.x, 0.0f);
  scrollBar.SetValue(1.0f);
  EXPECT_FLOAT_EQ(scrollBar.HandleScreenRect().min.x, 400.0f);
  EXPECT_FLOAT_EQ(scrollBar.HandleScreenRect().max.x, 500.0f);
}

class SliderValue : public UiFixture {
 protected:
  SliderValue() {
    // The range is set before the listener is added, so nothing this call might notify ends up in
    // the recorded list.
    slider.SetRange(0.5f, 2.5f);
    slider.onValueChanged.Add(this, [this](float value) { notified.push_back(value); });
  }
  Slider& slider = world.CreateObject("slider").AddComponent<Slider>();
  std::vector<float> notified;
};

TEST_F(SliderValue, ValuesAreLimitedToTheRangeAndEachChangeIsNotifiedOnce) {
  slider.SetValue(1.0f);
  slider.SetValue(1.0f);
  slider.SetValue(9.0f);
  // The repeated 1 adds no entry, while 9 is cut to 2.5 and -3 is raised to 0.5, so four calls
  // leave three entries.
  slider.SetValue(-3.0f);
  EXPECT_EQ(notified, (std::vector<float>{1.0f, 2.5f, 0.5f}));
  slider.SetValueWithoutNotify(2.0f);
  EXPECT_FLOAT_EQ(slider.value(), 2.0f);
  // The position within the range is (2.0 - 0.5) / (2.5 - 0.5) = 0.75.
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.75f);
  EXPECT_EQ(notified.size(), 3u);
}

TEST_F(SliderValue, NarrowingTheRangePullsTheValueInsideWithNotification) {
  slider.SetValue(2.0f);
  notified.clear();
  // The ends are put in order, giving 1 to 3. The value 2 already lies inside, so no notification
  // follows.
  slider.SetRange(3.0f, 1.0f);  // given backwards
  EXPECT_FLOAT_EQ(slider.minValue(), 1.0f);
  EXPECT_FLOAT_EQ(slider.maxValue(), 3.0f);
  EXPECT_TRUE(notified.empty());
  slider.SetRange(0.0f, 1.5f);
  EXPECT_EQ(notified, (std::vector<float>{1.5f}));
}

TEST_F(UiFixture, ButtonClickedByCodeFiresOnlyWhileInteractableAndActive) {
  auto& button = world.CreateObject("button").AddComponent<Button>();
  int clicks = 0;
  button.onClick.Add(this, [&clicks] { ++clicks; });
  button.Click();
  button.interactable = false;
  button.Click();
  // Made interactable again, so that the last click can be refused for the inactive object alone.
  button.interactable = true;
  button.sceneObject().SetActive(false);
  button.Click();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
