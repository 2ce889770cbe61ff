// Without a game controller, vibrations do nothing, quietly, whatever the game asks for.
#include "engine/app/controller_rumble.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

TEST(ControllerRumble, WithoutAControllerEveryCallDoesNothingAndSaysNothing) {
  World world;
  auto& rumble = world.AddSystem<ControllerRumble>();
  if (rumble.HasController()) GTEST_SKIP() << "a game controller is plugged in";
  LogCapture log;
  rumble.Rumble(40);
  rumble.Rumble(-5);
  rumble.Play({0, 100, 50, 100}, 1);
  for (int frame = 0; frame < 20; ++frame) world.RunFrame(kFixedStepMicros);
  rumble.Stop();
  EXPECT_FALSE(rumble.HasController());
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace engine
