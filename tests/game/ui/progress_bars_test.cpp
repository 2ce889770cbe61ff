// The bars' smooth moves, their restart from the current value, the weight bar's tint and hiding.
#include <gtest/gtest.h>

#include "game/ui/progress_bar_slider_controller.h"
#include "game/ui/progressbar_fill_updater.h"
#include "ui_fixture.h"

namespace game::testing {
namespace {

// Follows the weight, pour and temperature bars frame by frame as they move to a new value. A
// score change or a direct request starts a move in the fill updater, Step advances it, and the
// tests read the result from the image or scroll bar. A frame is 0.02 s, so a half-second move
// takes 25 steps, the first of which runs inside the request itself.
class ProgressBarsTest : public UiWorld {
 protected:
  ProgressBarsTest() { BuildUi().StartLevel(); }

  ProgressbarFillUpdater& WeightDriver() { return *weightBar->progressbarFillUpdater; }
};

TEST_F(ProgressBarsTest, AFillMovesAtConstantSpeedForHalfASecondAndEndsOnItsTarget) {
  WeightDriver().FillProgressBar(0.5f);
  EXPECT_FLOAT_EQ(weightFill->fillAmount(), 0.02f);  // the first step runs at once
  // Each step covers 1/25 of the distance, here 0.02, so the immediate step and these 11 give 12 *
  // 0.02 = 0.24.
  Step(11);
  EXPECT_FLOAT_EQ(weightFill->fillAmount(), 0.24f);
  Step(13);
  EXPECT_NEAR(weightFill->fillAmount(), 0.5f, 1e-6f);
  // The 25 steps are used up by now; the spare frames let the coroutine finish and show that the
  // fill does not run past its target.
  Step(5);
  EXPECT_FLOAT_EQ(weightFill->fillAmount(), 0.5f);
  EXPECT_FALSE(WeightDriver().fillProgressBarCoroutine.IsRunning());
}

TEST_F(ProgressBarsTest, ANewRequestRestartsFromWhereTheBarHasGot) {
  WeightDriver().FillProgressBar(1.0f);
  Step(5);  // 0.1 s later the bar is at 0.24, not at its target
  ASSERT_FLOAT_EQ(weightFill->fillAmount(), 0.24f);
  // The new move starts at 0.24 and covers 4 % of that distance at once, which leaves 0.24 * 0.96.
  // Starting from the old target would give 0.96 instead.
  WeightDriver().FillProgressBar(0.0f);
  EXPECT_FLOAT_EQ(weightFill->fillAmount(), 0.24f * 0.96f);
  Step(30);
  EXPECT_FLOAT_EQ(weightFill->fillAmount(), 0.0f);
}

TEST_F(ProgressBarsTest, TheWeightBarTurnsGoodAtFullAndShowsAnOverfullBasketAsFull) {
  ASSERT_NE(weightBar->goodColor, weightBar->badColor);
  // The target weight is 10 kg; gold medals weigh 1 kg, coins 4 kg, zinc pans 6 kg.
  score.AddToBasket(Item(MetalType::Zinc, ItemType::Pan));
  score.AddToBasket(Item(MetalType::Gold, ItemType::Coin));
  // Taking the coin out again leaves the 6 kg pan, so the three medals that follow make 9 of 10
  // kg, the 90 % checked below.
  score.RemoveFromBasket(*score.itemControllers.back());
  score.AddToBasket(Item(MetalType::Gold, ItemType::Medal));
  score.AddToBasket(Item(MetalType::Gold, ItemType::Medal));
  score.AddToBasket(Item(MetalType::Gold, ItemType::Medal));
  Step(30);
  EXPECT_FLOAT_EQ(score.PercentBasketFullness(), 90.0f);
  EXPECT_EQ(weightFill->color, weightBar->badColor);
  EXPECT_EQ(weightIcon->color, weightBar->badColor);

  score.AddToBasket(Item(MetalType::Gold, ItemType::Medal));
  Step(30);
  EXPECT_EQ(weightFill->color, weightBar->goodColor);
  EXPECT_EQ(weightIcon->color, weightBar->goodColor);
  EXPECT_FLOAT_EQ(weightFill->fillAmount(), 1.0f);

  score.AddToBasket(Item(MetalType::Gold, ItemType::Medal));
  score.AddToBasket(Item(MetalType::Gold, ItemType::Medal));
  Step(30);
  EXPECT_FLOAT_EQ(score.PercentBasketFullness(), 120.0f);
  EXPECT_EQ(weightFill->color, weightBar->goodColor);
  EXPECT_FLOAT_EQ(weightFill->fillAmount(), 1.0f);
}

TEST_F(ProgressBarsTest, JustBelowFullIsStillBad) {
  auto level = std::make_shared<LevelInfo>(*currentLevelInfo.LevelInfo);
  level->maxWeight = 6.006f;  // a zinc pan of 6 kg is 99.9 % of it
  currentLevelInfo.LevelInfo = level;
  score.AddToBasket(Item(MetalType::Zinc, ItemType::Pan));
  EXPECT_LT(score.PercentBasketFullness(), 100.0f);
  EXPECT_EQ(weightFill->color, weightBar->badColor);
  // The level object is shared with currentLevelInfo, so the new limit counts at once, but no
  // basket change announces it and the bar has to be updated by hand. The tint is checked without
  // a Step because it does not wait for the fill's move.
  level->maxWeight = 6.0f;
  weightBar->UpdateProgressbar();
  EXPECT_EQ(weightFill->color, weightBar->goodColor);
}

TEST_F(ProgressBarsTest, AHiddenBarIsEmptyIgnoresUpdatesAndStaysEmptyWhenShownAgain) {
  score.AddToBasket(Item(MetalType::Zinc, ItemType::Pan));
  Step(30);
  ASSERT_FLOAT_EQ(weightFill->fillAmount(), 0.6f);
  // At 60 % the icon already has the bad colour, so it is painted good first; otherwise the check
  // after hiding would pass even if nothing reset it.
  weightIcon->color = weightBar->goodColor;
  bars->EnableWeightProgressBar(false);
  EXPECT_EQ(weightFill->fillAmount(), 0.0f);
  EXPECT_EQ(weightIcon->color, weightBar->badColor);

  score.AddToBasket(Item(MetalType::Gold, ItemType::Coin));
  Step(30);
  EXPECT_EQ(weightFill->fillAmount(), 0.0f);
  bars->EnableWeightProgressBar(true);
  Step(30);
  EXPECT_EQ(weightFill->fillAmount(), 0.0f);
  // Showing the bar does not redraw it. This update makes it read the basket, where the pan and
  // the coin added while it was hidden make 6 + 4 = 10 kg, a full bar.
  bars->UpdateWeightPbStats();
  Step(30);
  EXPECT_FLOAT_EQ(weightFill->fillAmount(), 1.0f);
}

TEST_F(ProgressBarsTest, ThePourBarMovesThreeAndAHalfTimesFasterOnItsScrollBar) {
  bars->EnablePourProgressbar(true);
  score.ContainerPourPercentage = 70.0f;
  bars->UpdatePourPbStats();
  EXPECT_FLOAT_EQ(pourScroll->value(), 0.7f * 0.07f);
  Step(13);
  EXPECT_FLOAT_EQ(pourScroll->value(), 0.7f * 0.98f);
  // A step here is 3.5 * 0.02 = 0.07 of the distance. After 14 steps the bar is at 0.98 of it, and
  // the 15th would reach 1.05 but stops at the target.
  Step(1);
  EXPECT_FLOAT_EQ(pourScroll->value(), 0.7f);
  bars->EnablePourProgressbar(false);
  EXPECT_EQ(pourScroll->value(), 0.0f);
}

TEST_F(ProgressBarsTest, TheTemperatureBarTrailsTheMeltingTicksAndCatchesUpHalfASecondAfterTheLast) {
  bars->EnableTemperatureProgressbar(true);
  for (int tick = 1; tick <= 3; ++tick) {
    score.PercentageMelted = 10.0f * static_cast<float>(tick);
    bars->UpdateTemperaturePbStats();
    // 15 frames are 0.3 s, less than the 0.5 s a move takes, so the next tick restarts the move
    // before it has arrived.
    if (tick < 3) Step(15);
    EXPECT_LT(temperatureFill->fillAmount(), score.PercentageMelted / 100.0f);
  }
  // The third tick's own immediate step and these 24 make up the full 25.
  Step(24);
  EXPECT_NEAR(temperatureFill->fillAmount(), 0.3f, 1e-6f);
  bars->EnableTemperatureProgressbar(false);
  EXPECT_EQ(temperatureFill->fillAmount(), 0.0f);
}

}  // namespace
}  // namespace game::testing
