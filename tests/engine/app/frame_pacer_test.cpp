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
  const std::vector<Presented> frames{
      {0, 10000},     // the first frame: one period to the next
      {12000, 8000},  // started at 10 000, next at 20 000
      {20500, 9500},  // a quick frame waits out the rest of its period
      {45000, 0},     // ran 15 ms long: the next one starts at once...
      {47000, 8000},  // ...and the schedule counts from it
      {65000, 0},     // presented just as the next one is due
  };
  for (const Presented& frame : frames) EXPECT_EQ(pacer.WaitAfterFrame(frame.at), frame.wait) << "at " << frame.at;
}

}  // namespace
}  // namespace engine
