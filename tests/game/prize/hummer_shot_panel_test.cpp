// The hammer-shot panel of the shipped user interface: a press strikes once per level.
#include "game/prize/hummer_shot_panel.h"

#include <gtest/gtest.h>

#include "../ui/ui_fixture.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_system.h"

namespace game::testing {
namespace {

// Stands in for the level and counts the blows that reach it through the level interface. Being a
// component as well, it can live in the world and be destroyed like a real level. The fixture
// opens the interface with the panel, LoadLevel registers a new level in the shared registry, and
// Tap clicks the panel and lets one step pass. A press thus travels from the click through the
// panel and the registry to the current level.
class CountingLevel : public engine::Component, public ILevelManager {
 public:
  void BasketIsFull() override {}
  void BasketIsNotFull() override {}
  void EnableMetalMelting() override {}
  void StartMelting() override {}
  void EndMelting() override {}
  void MakeMelting() override {}
  void MakePourFromBasket() override {}
  void StopPourFromBasket() override {}
  void HummerShot() override { ++shots; }
  int shots = 0;
};

class HammerPanelTest : public UiWorld {
 protected:
  HammerPanelTest() {
    BuildUi().BoxOpeningView();
    panel = ui->hummerShotPanel.Get();
  }

  CountingLevel& LoadLevel() {
    auto& level = world.CreateObject("Level").AddComponent<CountingLevel>();
    assets->currentSingleScriptsContainer.LevelManager = &level;
    return level;
  }
  void Tap() {
    // The click goes to the panel's centre on the screen instead of calling the panel, so the
    // layout and the click's routing are tested too.
    world.GetSystem<engine::UiSystem>()->Click(engine::ScreenCenterOf(*panel->GetComponent<engine::ScreenRect>()));
    Step();
  }

  HummerShotPanel* panel = nullptr;
};

TEST_F(HammerPanelTest, ThePanelIsTheUisHammerTargetAndStrikesOnAPress) {
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->sceneObject().name(), "HummerShotPanel");
  CountingLevel& level = LoadLevel();
  Tap();
  EXPECT_EQ(level.shots, 1);
}

TEST_F(HammerPanelTest, RepeatedPressesGiveOneBlowPerLevel) {
  CountingLevel& first = LoadLevel();
  for (int i = 0; i < 5; ++i) Tap();
  EXPECT_EQ(first.shots, 1);

  // Destroying the level leaves the registry without a living one, and the panel must tolerate a
  // press in that state.
  world.Destroy(first.sceneObject());
  Step();
  Tap();  // between levels: nobody to strike
  CountingLevel& second = LoadLevel();
  Tap();
  Tap();
  EXPECT_EQ(second.shots, 1) << "the next level gets its own blow";
}

// A press that strikes nobody must not use up the single blow, or the level loaded afterwards
// could not be struck.
TEST_F(HammerPanelTest, APressWithNoLevelRegisteredIsIgnoredAndKeepsTheBlow) {
  Tap();
  CountingLevel& level = LoadLevel();
  Tap();
  EXPECT_EQ(level.shots, 1);
}

}  // namespace
}  // namespace game::testing
