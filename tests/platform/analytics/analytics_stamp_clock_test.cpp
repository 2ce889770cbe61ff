// Analytics stamps grow with the time that passes, whatever the wall clock is set to meanwhile.
#include "platform/analytics/analytics_stamp_clock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace platform {
namespace {

// Checks that a stamp is the wall time read at the start plus the steady time passed since. A case
// gives the starting wall clock, the jump made one second later and the first stamp expected. The
// tests pass in clocks that read local variables, so changing a variable moves the time.
struct WallClockCase {
  const char* what;
  std::int64_t startMs;  // the wall clock when the run starts
  std::int64_t stepMs;   // how it is set 1 s later
  std::int64_t firstStampMs;
};

class AnalyticsStampClockTest : public ::testing::TestWithParam<WallClockCase> {};

TEST_P(AnalyticsStampClockTest, StampsAreTheStartPlusTheSteadyTimeAndNeverStepBack) {
  std::int64_t wall = GetParam().startMs;
  std::int64_t steady = 5'000;
  const AnalyticsStampClock clock([&wall] { return wall; }, [&steady] { return steady; });
  EXPECT_EQ(clock.NowMs(), GetParam().firstStampMs);
  steady += 1'000;
  // The wall clock gets the second that passed and the jump, while the steady clock gets only the
  // second. Set to before 1970, the wall reads -1,704,067,199,000, yet the stamp still grows by
  // 1,000.
  wall += 1'000 + GetParam().stepMs;
  EXPECT_EQ(clock.NowMs(), GetParam().firstStampMs + 1'000);
  steady += 250;
  EXPECT_EQ(clock.NowMs(), GetParam().firstStampMs + 1'250);
}

constexpr std::int64_t kJanuary2024Ms = 1'704'067'200'000;
constexpr std::int64_t kHourMs = 3'600'000;

INSTANTIATE_TEST_SUITE_P(
    WhateverTheWallClockDoes, AnalyticsStampClockTest,
    ::testing::Values(WallClockCase{"runs on", kJanuary2024Ms, 0, kJanuary2024Ms},
                      WallClockCase{"is set back an hour", kJanuary2024Ms, -kHourMs, kJanuary2024Ms},
                      WallClockCase{"is set forward a day", kJanuary2024Ms, 24 * kHourMs, kJanuary2024Ms},
                      WallClockCase{"is set to before 1970", kJanuary2024Ms, -2 * kJanuary2024Ms, kJanuary2024Ms},
                      WallClockCase{"starts before 1970", -kHourMs, 0, 0}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest does not accept spaces in parameter names, so "runs on" becomes "runson".
      std::erase(name, ' ');
      return name;
    });

TEST(AnalyticsStampClock, ASteadyReadingBelowItsStartGivesTheStartNotLess) {
  std::int64_t steady = 10'000;
  const AnalyticsStampClock clock([] { return kJanuary2024Ms; }, [&steady] { return steady; });
  // The steady clock is now 1,000 ms below its first reading; adding that difference would put the
  // stamp before the start.
  steady = 9'000;
  EXPECT_EQ(clock.NowMs(), kJanuary2024Ms);
}

TEST(AnalyticsStampClock, WithoutReadingsFollowsTheSystemClocks) {
  const AnalyticsStampClock clock;
  EXPECT_GT(clock.NowMs(), kJanuary2024Ms);
  EXPECT_LE(clock.NowMs(), clock.NowMs());
}

}  // namespace
}  // namespace platform
