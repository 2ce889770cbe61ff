// The hammer bar's marker: its ping-pong sweep, its stop and its restart from the running position.
#include "game/prize/moving_progressbar.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace game::testing {
namespace {

class HammerBarTest : public UiWorld {
 protected:
  HammerBarTest() {
    BuildUi().StartLevel();  // hides the hammer bar, which stops the marker
    marker->pos = 0.0f;
    markerScroll->SetValue(0.0f);
  }
};

TEST_F(HammerBarTest, AtSpeedOneTheMarkerRunsToOneInASecondAndBackInTheNext) {
  bars->EnableHummerShotProgressbar(true);  // the first advance comes at once
  struct Reading {
    int steps;
    float value;
  };
  for (const Reading& reading :
       {Reading{24, 0.5f}, Reading{25, 1.0f}, Reading{25, 0.5f}, Reading{25, 0.0f}, Reading{25, 0.5f}}) {
    Step(reading.steps);
    EXPECT_NEAR(hammerBar->ProgressBarValue(), reading.value, 1e-4f);
  }
}

TEST_F(HammerBarTest, TheSweepSpeedIsTheMarkersSpeedTimesTheLevels) {
  auto level = std::make_shared<LevelInfo>(*currentLevelInfo.LevelInfo);
  level->hummerShotSpeed = 0.5f;
  currentLevelInfo.LevelInfo = level;
  marker->moveSpeed = 3.0f;
  bars->EnableHummerShotProgressbar(true);
  Step(9);  // ten advances of 1.5 bar lengths per second
  EXPECT_NEAR(hammerBar->ProgressBarValue(), 0.3f, 1e-4f);
}

TEST_F(HammerBarTest, HidingStopsTheMarkerAndShowingResumesFromItsRunningPosition) {
  bars->EnableHummerShotProgressbar(true);
  Step(59);  // 1.2 bar lengths: on its way back, at 0.8
  bars->EnableHummerShotProgressbar(false);
  EXPECT_TRUE(marker->isStoped);
  Step(20);
  EXPECT_NEAR(hammerBar->ProgressBarValue(), 0.8f, 1e-4f);
  bars->EnableHummerShotProgressbar(true);
  EXPECT_NEAR(hammerBar->ProgressBarValue(), 0.78f, 1e-4f);  // still heading down
}

TEST_F(HammerBarTest, TheRunningPositionStartsAtTheScrollBarsAuthoredValue) {
  engine::SceneObject& object = world.CreateObject("another bar");
  object.SetActive(false);
  auto& scroll = object.AddComponent<engine::ScrollBar>();
  scroll.SetValue(0.25f);
  auto& another = object.AddComponent<MovingProgressbar>();
  another.scrollbar = &scroll;
  another.currentLevelInfo = &currentLevelInfo;
  object.SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(another.pos, 0.25f);
  another.MoveSlider();
  EXPECT_FLOAT_EQ(scroll.value(), 0.27f);
}

}  // namespace
}  // namespace game::testing
