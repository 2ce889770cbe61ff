// Singleton<T>: the first live instance is registered; later ones only log; destruction clears it.
#include "game/shared/singleton.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {
namespace {

class RadioTower : public Singleton<RadioTower> {};

TEST(Singleton, RegistersTheFirstInstanceOnlyAndNamesTheRegisteredTypeInTheLog) {
  engine::Log::SetConsoleEnabled(false);
  engine::LogCapture log;
  engine::World world;
  EXPECT_EQ(RadioTower::Instance(), nullptr);
  EXPECT_FALSE(RadioTower::IsInitialized());

  auto& first = world.CreateObject("First").AddComponent<RadioTower>();
  auto& second = world.CreateObject("Second").AddComponent<RadioTower>();
  EXPECT_EQ(RadioTower::Instance(), &first);
  EXPECT_TRUE(RadioTower::IsInitialized());
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"There are object with type RadioTower already created "});

  // The newcomer's teardown leaves the registration alone; the first one's clears it.
  world.Destroy(second.sceneObject());
  world.RunFrame(engine::kFixedStepMicros);
  EXPECT_EQ(RadioTower::Instance(), &first);
  world.Destroy(first.sceneObject());
  world.RunFrame(engine::kFixedStepMicros);
  EXPECT_EQ(RadioTower::Instance(), nullptr);

  // Nothing searches for a replacement: a later instance registers as the first one did.
  auto& third = world.CreateObject("Third").AddComponent<RadioTower>();
  EXPECT_EQ(RadioTower::Instance(), &third);
  engine::Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace game
