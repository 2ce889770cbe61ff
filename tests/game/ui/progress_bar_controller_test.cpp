// Showing and hiding the bars by their activity in the scene, and the hammer bar's value and hiding.
#include "game/ui/progress_bar_controller.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace game::testing {
namespace {

// Checks when the progress bar controller switches the bars' objects on and off, and which value
// the hammer bar hands back. The constructor builds the interface and starts the level, so a test
// begins in the collecting stage, and after that time passes only through Step.
class ProgressBarControllerTest : public UiWorld {
 protected:
  ProgressBarControllerTest() { BuildUi().StartLevel(); }
};

TEST_F(ProgressBarControllerTest, ABarUnderAHiddenParentIsSwitchedOnButNeverOff) {
  engine::SceneObject& pour = bars->progressBarPourController->sceneObject();
  engine::SceneObject& hidden = world.CreateObject("hidden parent");
  hidden.SetActive(false);
  pour.SetParent(&hidden);
  bars->EnablePourProgressbar(true);
  EXPECT_TRUE(pour.activeSelf());
  // The parent is off, so the pour bar is not active in the scene even though its own flag is on,
  // and this request leaves that flag alone.
  bars->EnablePourProgressbar(false);
  EXPECT_TRUE(pour.activeSelf());
}

TEST_F(ProgressBarControllerTest, TheHammerValueIsWhereTheSweepStoppedAndStaysThere) {
  bars->EnableHummerShotProgressbar(true);
  Step(20);
  const float first = bars->GetValueFromHummerProgressBar();
  EXPECT_GT(first, 0.0f);
  Step(20);
  EXPECT_EQ(bars->GetValueFromHummerProgressBar(), first);
  EXPECT_EQ(markerScroll->value(), first);
}

TEST_F(ProgressBarControllerTest, TheHammerBarHides1Point2SecondsAfterTheRequestWhateverHappensMeanwhile) {
  bars->EnableHummerShotProgressbar(true);
  engine::SceneObject& hammer = hammerBar->sceneObject();
  bars->DisableHummerShotProgressbarAfterPause(1.2f);
  Step(10);
  bars->EnableHummerShotProgressbar(false);
  Step(10);
  bars->EnableHummerShotProgressbar(true);
  // A frame is 0.02 s, so 1.2 s is 60 frames: 10 + 10 + 39 = 59 still shows the bar and one more
  // hides it. The hide and show in between neither cancel nor restart the wait.
  Step(39);
  EXPECT_TRUE(hammer.activeSelf());
  Step(1);
  EXPECT_FALSE(hammer.activeSelf());
}

}  // namespace
}  // namespace game::testing
