// LevelNumberLabel: the level number on screen follows the current level.
#include "game/ui/level_number_label.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/headless_runtime.h"
#include "engine/core/world.h"
#include "game/shared/current_level_info.h"

namespace game {
namespace {

// Steps a headless runtime to show that the label rewrites its text from the current level, going
// blank while there is none.
TEST(LevelNumberLabel, ShowsNothingBeforeTheFirstLevelThenFollowsEachNewLevel) {
  engine::World world;
  engine::HeadlessRuntime runtime{world};
  CurrentLevelInfo levels;
  engine::SceneObject& object = world.CreateObject("LevelLabel");
  auto& text = object.AddComponent<engine::TextLabel>();
  text.text = "authored";
  auto& label = object.AddComponent<LevelNumberLabel>();
  label.currentLevelInfo = &levels;
  label.label = &text;
  runtime.Step();
  EXPECT_EQ(text.text, "");
  for (int level : {1, 2, 12}) {
    auto info = std::make_shared<LevelInfo>();
    info->index = level;
    // A new LevelInfo object is put in place each time, as on a level change, rather than the old
    // one being edited.
    levels.LevelInfo = info;
    runtime.Step();
    EXPECT_EQ(text.text, "Level " + std::to_string(level));
  }
  // Locals die in reverse order, so levels would go before the world; destroying the objects here
  // lets the label go while its source still exists.
  world.DestroyAll();
}

}  // namespace
}  // namespace game
