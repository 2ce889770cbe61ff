// The game-time clock follows the world's game time; the system clock gives the local wall time and a
// steady reading; the null clock stands still.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "platform/game_time_clock.h"
#include "platform/system_clock.h"

namespace platform {
namespace {

using std::chrono::microseconds;

TEST(GameTimeClock, IsTheStartDatePlusTheFrameTimeOrTheStepTimeInsideAStep) {
  engine::GameClock gameClock;
  const GameTimeClock clock(gameClock);
  EXPECT_EQ(clock.Now(), GameTimeClock::DefaultStart());

  // The two times lie 20 ms apart, so each expectation can tell which one the clock read: 59.9 s
  // outside a physics step, 59.88 s inside it.
  gameClock.time = 59'900'000;
  gameClock.fixedTime = 59'880'000;
  EXPECT_EQ(clock.Now() - GameTimeClock::DefaultStart(), microseconds(59'900'000));
  gameClock.inPhysicsStep = true;
  EXPECT_EQ(clock.Now() - GameTimeClock::DefaultStart(), microseconds(59'880'000));
}

TEST(GameTimeClock, SteadyTimeIsTheGameTimeWhateverTheStartDate) {
  engine::GameClock gameClock;
  // The start is moved back by five hours; a steady reading that included the start date would be
  // off by that much.
  const GameTimeClock clock(gameClock, GameTimeClock::DefaultStart() - std::chrono::hours(5));
  gameClock.time = 1'500'000;
  gameClock.fixedTime = 1'480'000;
  EXPECT_EQ(clock.SteadyNow().time_since_epoch(), microseconds(1'500'000));
  gameClock.inPhysicsStep = true;
  EXPECT_EQ(clock.SteadyNow().time_since_epoch(), microseconds(1'480'000));
}

TEST(GameTimeClock, DefaultStartIsNewYear2024) {
  using namespace std::chrono;
  const auto day = floor<days>(GameTimeClock::DefaultStart());
  EXPECT_EQ(year_month_day(day), year(2024) / January / 1);
  // What remains after taking off the whole day is the time of day, so zero means the start is
  // exactly midnight.
  EXPECT_EQ(GameTimeClock::DefaultStart() - day, microseconds(0));
}

TEST(SystemClock, IsTheSystemTimeShiftedByTheLocalOffset) {
  using namespace std::chrono;
  const auto before = system_clock::now();
  const LocalDateTime now = SystemClock().Now();
  const std::time_t epochSeconds = system_clock::to_time_t(before);
  std::tm local{};
  ASSERT_NE(localtime_r(&epochSeconds, &local), nullptr);
  // tm_gmtoff is the offset in seconds east of UTC, daylight saving included: at UTC+2 it adds
  // 7200. The clock's own result must carry the same shift in its count since the epoch.
  const auto expected = before.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff);
  // The two readings are taken one after the other, hence a tolerance instead of equality.
  EXPECT_LT(std::chrono::abs(now.time_since_epoch() - duration_cast<microseconds>(expected)), seconds(2));
}

TEST(SystemClock, SteadyTimeIsTheSystemsSteadyClock) {
  using namespace std::chrono;
  const SystemClock clock;
  // Cut to whole microseconds, so that a reading cut the same way within the same microsecond
  // cannot come out as earlier.
  const auto before = time_point_cast<microseconds>(steady_clock::now());
  const SteadyTime reading = clock.SteadyNow();
  EXPECT_GE(reading, before);
  EXPECT_LT(reading - before, seconds(2));
}

TEST(NullClock, StandsStillAtTheDefaultStart) {
  const NullClock clock;
  EXPECT_EQ(clock.Now(), GameTimeClock::DefaultStart());
  EXPECT_EQ(clock.SteadyNow(), SteadyTime{});
}

}  // namespace
}  // namespace platform
