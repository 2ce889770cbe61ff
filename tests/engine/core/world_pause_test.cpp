// A paused world: frames only draw, and everything goes on from where it stood on resuming.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/app/headless_runtime.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Counts what a world does in its frames, so that a paused stretch can be held against what came
// before it. The component counts its own updates and notes when its one-second wait ends, while
// the system counts physics steps, renders and pause changes. The first test stops part way into
// the wait, runs frames while paused, then resumes until the wait ends. The second sets the same
// pause state twice over and looks at what the system was told.
class Ticker : public Component {
 public:
  int fixedUpdates = 0;
  int updates = 0;
  // Game time at which the wait ended; -1 while it has not.
  Micros resumedAt = -1;

  void FixedUpdate() override { ++fixedUpdates; }
  void Update() override { ++updates; }
  Sequence WaitOneSecond() {
    co_await Wait(1.0);
    resumedAt = Time::timeMicros();
  }
};

class RecordingSystem : public WorldSystem {
 public:
  explicit RecordingSystem(World& world) : WorldSystem(world) {}
  std::vector<bool> pauses;
  int physicsSteps = 0;
  int renders = 0;

  void OnPauseChanged(bool paused) override { pauses.push_back(paused); }
  void PhysicsStep() override { ++physicsSteps; }
  void Render() override { ++renders; }
};

TEST(WorldPause, FramesWhilePausedOnlyDrawAndTheWaitEndsAsIfThePauseNeverWas) {
  World world;
  auto& system = world.AddSystem<RecordingSystem>();
  HeadlessRuntime runtime(world);
  Ticker& ticker = world.CreateObject("ticker").AddComponent<Ticker>();
  std::ignore = ticker.StartSequence(ticker.WaitOneSecond());
  runtime.Steps(20);  // 0.4 s

  world.SetPaused(true);
  // A copy, so the frames run below cannot change the values they are compared with.
  const GameClock before = world.clock();
  const int fixedUpdates = ticker.fixedUpdates;
  const int updates = ticker.updates;
  const int steps = system.physicsSteps;
  const int renders = system.renders;
  // 200 frames of a quarter second are 50 s, far beyond the 0.6 s the wait still lacks, so any
  // paused time reaching the clock would end it.
  for (int i = 0; i < 200; ++i) world.RunFrame(kMicrosPerSecond / 4);
  EXPECT_EQ(world.clock().time, before.time);
  EXPECT_EQ(world.clock().frameCount, before.frameCount);
  EXPECT_EQ(world.clock().physicsStepCount, before.physicsStepCount);
  EXPECT_EQ(ticker.fixedUpdates, fixedUpdates);
  EXPECT_EQ(ticker.updates, updates);
  EXPECT_EQ(system.physicsSteps, steps);
  EXPECT_EQ(system.renders, renders + 200);
  EXPECT_EQ(ticker.resumedAt, -1);

  world.SetPaused(false);
  // 20 steps before the pause and 29 after it make 49 * 0.02 = 0.98 s, just short of the wait; the
  // next step reaches 1.00 s.
  runtime.Steps(29);
  EXPECT_EQ(ticker.resumedAt, -1);
  runtime.Step();
  EXPECT_EQ(ticker.resumedAt, kMicrosPerSecond);
}

TEST(WorldPause, SystemsHearOfEachChangeOnce) {
  World world;
  auto& system = world.AddSystem<RecordingSystem>();
  world.SetPaused(true);
  world.SetPaused(true);
  world.SetPaused(false);
  world.SetPaused(false);
  EXPECT_EQ(system.pauses, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
