// Tests of LaunchWork: work waits out the launch frames, then runs once, in order.
#include "engine/app/launch_work.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(LaunchWork, WaitsForTheFrameAfterTheLaunchFramesThenRunsOnceInOrder) {
  LaunchWork work;
  std::string done;
  work.Add([&] { done += "a"; });
  work.Add([&] {
    done += "b";
    work.Add([&] { done += "c"; });  // added once the launch is over: runs at once
  });
  for (int frame = 1; frame <= kLaunchFrames; ++frame) {
    work.BeforeFrame();
    EXPECT_EQ(done, "") << "before frame " << frame;
  }
  work.BeforeFrame();
  EXPECT_EQ(done, "abc");
  work.BeforeFrame();
  work.Add([&] { done += "d"; });
  EXPECT_EQ(done, "abcd");
}

}  // namespace
}  // namespace engine
