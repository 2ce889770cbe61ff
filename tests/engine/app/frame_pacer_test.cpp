// Tests of FramePacer: frames one period apart, and no burst after a slow frame.
#include "engine/app/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

struct Presented {
  Micros at;    // wall time when the frame was presented
  Micros wait;  // the wait the pacer asks for
};

TEST(FramePacer, StartsFramesOnePeriodApartAndRestartsAfterASlowFrame) {
  FramePacer pacer(10000);
  pacer.Start(-3000);
  const std::vector<Presented> frames{
      {0, 7000},      // the first frame started at -3 000: the next at 7 000
      {12000, 5000},  // started at 7 000, presented 5 000 later, next at 17 000
      {17500, 9500},  // a quick frame waits out the rest of its period
      {45000, 0},     // ran long: the next one starts at once...
      {47000, 8000},  // ...and the schedule counts from it
      {65000, 0},     // presented just as the next one is due
  };
  for (const Presented& frame : frames) EXPECT_EQ(pacer.WaitAfterFrame(frame.at), frame.wait) << "at " << frame.at;
}

// The first frame draws everything for the first time; waiting a period after it would only delay
// the first frame the player can act on.
TEST(FramePacer, FollowsALongFirstFrameAtOnce) {
  FramePacer started(16000);
  started.Start(0);
  EXPECT_EQ(started.WaitAfterFrame(90000), 0);
  EXPECT_EQ(started.WaitAfterFrame(95000), 11000);

  FramePacer unstarted(16000);
  EXPECT_EQ(unstarted.WaitAfterFrame(90000), 0);
  EXPECT_EQ(unstarted.WaitAfterFrame(95000), 11000);
}

}  // namespace
}  // namespace engine
