// Vibration patterns: buzzes fall due at the right game time, loop from the repeat index, and end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/rumble_pattern.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr Micros Ms(std::int64_t milliseconds) { return milliseconds * 1000; }

TEST(RumblePattern, BuzzesBeginAfterTheirPausesAndAPlayOnceEnds) {
  RumblePattern pattern({100, 30, 50, 40}, -1, 0);
  EXPECT_THAT(pattern.Advance(Ms(99)), IsEmpty());
  EXPECT_THAT(pattern.Advance(Ms(100)), ElementsAre(30));
  EXPECT_THAT(pattern.Advance(Ms(179)), IsEmpty());
  EXPECT_THAT(pattern.Advance(Ms(180)), ElementsAre(40));
  EXPECT_FALSE(pattern.IsPlaying());
}

TEST(RumblePattern, RepeatLoopsBackToItsIndex) {
  RumblePattern pattern({0, 20, 10, 30}, 2, 0);
  EXPECT_THAT(pattern.Advance(Ms(0)), ElementsAre(20));
  EXPECT_THAT(pattern.Advance(Ms(30)), ElementsAre(30));  // after the 20 ms buzz and 10 ms pause
  EXPECT_THAT(pattern.Advance(Ms(110)), ElementsAre(30, 30));
  EXPECT_TRUE(pattern.IsPlaying());
}

TEST(RumblePattern, LoopWithoutLengthPlaysOnceInsteadOfSpinning) {
  RumblePattern pattern({0, 25, 0}, 2, 0);
  EXPECT_THAT(pattern.Advance(Ms(1000)), ElementsAre(25));
  EXPECT_FALSE(pattern.IsPlaying());
}

}  // namespace
}  // namespace engine
