// LevelTimer: a level's duration comes from the steady clock, whatever the wall clock does meanwhile.
#include "game/flow/level_timer.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/world.h"

namespace game {
namespace {

using namespace std::chrono_literals;

// A clock whose two readings tests set apart, as daylight saving or a clock setting does.
class SetClock final : public platform::Clock {
 public:
  // Both readings stay put until a test moves them, so no real time enters the results.
  platform::LocalDateTime Now() const override { return local; }
  platform::SteadyTime SteadyNow() const override { return steady; }

  platform::LocalDateTime local = platform::LocalDateTime(std::chrono::local_days(std::chrono::year(2024) / 3 / 31));
  platform::SteadyTime steady{};
};

// The wall clock's jump on top of the time that really passes; 0 means it runs normally.
struct WallClockStep {
  const char* what;
  std::chrono::microseconds wallStep;
};

class LevelTimerTest : public ::testing::TestWithParam<WallClockStep> {
 protected:
  LevelTimer& NewTimer() {
    auto& timer = world.CreateObject("GameManager").AddComponent<LevelTimer>();
    timer.clock = &clock;
    return timer;
  }

  engine::World world;
  SetClock clock;
};

TEST_P(LevelTimerTest, ALevelOf59Point9SteadySecondsReports59) {
  LevelTimer& timer = NewTimer();
  timer.SetStartLevelTime(clock.Now());
  // The wall time handed in is kept as the start time, but the duration does not come from it.
  EXPECT_EQ(timer.startTime, clock.local);
  clock.steady += 59'900ms;
  // Falling back an hour moves the wall clock by 59.9 - 3600 = -3540.1 s, while the steady clock
  // gains 59.9 s and the result stays 59.
  clock.local += 59'900ms + GetParam().wallStep;
  EXPECT_EQ(timer.GetTimePassedFromStartLevel(), 59) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(WhateverTheWallClockDoes, LevelTimerTest,
                         ::testing::Values(WallClockStep{"runs on", 0us},
                                           WallClockStep{"falls back an hour", -std::chrono::microseconds(1h)},
                                           WallClockStep{"springs forward an hour", std::chrono::microseconds(1h)},
                                           WallClockStep{"is set back a day", -std::chrono::microseconds(24h)}));

// Started at 10 s, the clock drops to 7 s; the difference of -3 is reported as 0. At 12 s the
// result is 2, measured from the original 10 and not from the low point, which would give 5.
TEST(LevelTimerOnASteadyClockThatStepsBack, ReportsZeroNotANegativeTime) {
  engine::World world;
  SetClock clock;
  clock.steady += 10s;
  LevelTimer& timer = world.CreateObject("GameManager").AddComponent<LevelTimer>();
  timer.clock = &clock;
  timer.SetStartLevelTime(clock.Now());
  clock.steady -= 3s;
  EXPECT_EQ(timer.GetTimePassedFromStartLevel(), 0);
  clock.steady += 5s;
  EXPECT_EQ(timer.GetTimePassedFromStartLevel(), 2);
}

// No clock is assigned, so both the start and the reading must cope without one and give 0.
TEST(LevelTimerWithoutAClock, ReportsZero) {
  engine::World world;
  LevelTimer& timer = world.CreateObject("GameManager").AddComponent<LevelTimer>();
  timer.SetStartLevelTime({});
  EXPECT_EQ(timer.GetTimePassedFromStartLevel(), 0);
}

}  // namespace
}  // namespace game
