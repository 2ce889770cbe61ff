// Timed sequences: waits in game time and physics steps, stopping, nesting and ownership.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "engine/app/headless_runtime.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Counts how many frames are alive; a frame's locals die with it.
struct LiveGuard {
  // The count rises when the sequence body begins, not when the frame is allocated. Destroying a
  // suspended frame also runs the destructors of its locals, so a stopped sequence lowers the
  // count without reaching its end.
  explicit LiveGuard(int& live) : live_(live) { ++live_; }
  ~LiveGuard() { --live_; }
  int& live_;
};

class Runner : public Component {
 public:
  std::vector<std::string> journal;
  // StopsItself reads this after its first wait, so the test has to store the handle before
  // stepping the runtime.
  SequenceHandle handle;
  int live = 0;

  // The note is taken by value because a coroutine keeps its parameters in its frame; a reference
  // to the caller's temporary string would dangle after the first wait. The entry ends in the game
  // time in microseconds, such as "done@300000".
  Sequence WaitThenNote(double seconds, std::string note) {
    LiveGuard guard(live);
    co_await Wait(seconds);
    journal.push_back(note + "@" + std::to_string(Time::timeMicros()));
  }

  Sequence EveryStep() {
    LiveGuard guard(live);
    // The loop has no exit, so this sequence ends only when something stops it.
    for (;;) {
      co_await NextPhysicsStep();
      journal.push_back("step" + std::to_string(world().clock().physicsStepCount));
    }
  }

  Sequence StopsItself() {
    LiveGuard guard(live);
    co_await NextPhysicsStep();
    journal.push_back("before stop");
    // Stopping the sequence from within its own body cannot free the frame that is executing; the
    // body goes on to the next wait and ends there.
    StopSequence(handle);
    journal.push_back("still running until the wait");
    co_await Wait(0.1);
    journal.push_back("never");
  }

  Sequence Inner() {
    journal.push_back("inner begins");
    co_await Wait(0.04);
    journal.push_back("inner ends");
  }

  Sequence Outer() {
    journal.push_back("outer begins");
    // Inner runs at once up to its own wait, and Outer goes on in the same frame in which Inner
    // ends.
    co_await Inner();
    journal.push_back("outer ends");
  }
};

// Members are built in the order they are declared: the object needs the world, and the runner
// needs the object.
struct SequenceFixture : ::testing::Test {
  World world;
  HeadlessRuntime runtime{world};
  SceneObject& object = world.CreateObject("runner");
  Runner& runner = object.AddComponent<Runner>();
};

TEST_F(SequenceFixture, WaitResumesOnTheFirstFrameAtOrAfterItsTime) {
  std::ignore = runner.StartSequence(runner.WaitThenNote(0.3, "done"));
  // A step lasts 0.02 s, so 14 steps reach 0.28 s and the 15th reaches 0.3 s exactly.
  runtime.Steps(14);
  EXPECT_TRUE(runner.journal.empty());
  runtime.Step();
  EXPECT_THAT(runner.journal, ElementsAre("done@300000"));
}

TEST_F(SequenceFixture, WaitBetweenStepsResumesOnTheNextFrameAfterIt) {
  // 0.031 s falls between the steps at 0.02 s and 0.04 s, so the note carries 40000 microseconds.
  std::ignore = runner.StartSequence(runner.WaitThenNote(0.031, "done"));
  runtime.Step();
  EXPECT_TRUE(runner.journal.empty());
  runtime.Step();
  EXPECT_THAT(runner.journal, ElementsAre("done@40000"));
}

TEST_F(SequenceFixture, ZeroWaitResumesOnTheNextFrameNotTheCurrentOne) {
  // One step first puts the clock at 0.02 s; the zero wait then resumes at 0.04 s, not during the
  // call that starts it.
  runtime.Step();
  std::ignore = runner.StartSequence(runner.WaitThenNote(0.0, "done"));
  EXPECT_TRUE(runner.journal.empty());
  runtime.Step();
  EXPECT_THAT(runner.journal, ElementsAre("done@40000"));
}

TEST_F(SequenceFixture, PhysicsStepWaitResumesAfterEachStep) {
  std::ignore = runner.StartSequence(runner.EveryStep());
  EXPECT_TRUE(runner.journal.empty());
  runtime.Steps(3);
  EXPECT_THAT(runner.journal, ElementsAre("step1", "step2", "step3"));
}

TEST_F(SequenceFixture, SameTimeWaitsResumeInTheOrderTheyBegan) {
  std::ignore = runner.StartSequence(runner.WaitThenNote(0.1, "first"));
  // Started second but due first, it shows that the due time comes before the starting order,
  // which decides only between equal times.
  std::ignore = runner.StartSequence(runner.WaitThenNote(0.04, "earliest"));
  std::ignore = runner.StartSequence(runner.WaitThenNote(0.1, "second"));
  runtime.RunFor(0.1);
  EXPECT_THAT(runner.journal, ElementsAre("earliest@40000", "first@100000", "second@100000"));
}

TEST_F(SequenceFixture, HandleStopsASuspendedSequenceAtOnceAndFreesItsFrame) {
  SequenceHandle handle = runner.StartSequence(runner.EveryStep());
  runtime.Step();
  EXPECT_TRUE(handle.IsRunning());
  handle.Stop();
  EXPECT_FALSE(handle.IsRunning());
  // Checked without another step: Stop itself has to free the suspended frame.
  EXPECT_EQ(runner.live, 0);
  runtime.Steps(2);
  EXPECT_THAT(runner.journal, ElementsAre("step1"));
}

TEST_F(SequenceFixture, StopOfTheRunningSequenceTakesEffectAtItsNextWait) {
  runner.handle = runner.StartSequence(runner.StopsItself());
  runtime.Step();
  EXPECT_THAT(runner.journal, ElementsAre("before stop", "still running until the wait"));
  EXPECT_EQ(runner.live, 0);
  // Longer than the 0.1 s wait in the sequence, so a resumed body would have had time to write
  // "never".
  runtime.RunFor(0.2);
  EXPECT_EQ(runner.journal.size(), 2u);
}

TEST_F(SequenceFixture, NestedSequenceRunsInsideTheOuterOne) {
  SequenceHandle handle = runner.StartSequence(runner.Outer());
  // StartSequence runs the body at once up to its first wait, through the nested call too, before
  // any step.
  EXPECT_THAT(runner.journal, ElementsAre("outer begins", "inner begins"));
  runtime.RunFor(0.04);
  EXPECT_THAT(runner.journal, ElementsAre("outer begins", "inner begins", "inner ends", "outer ends"));
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(SequenceFixture, DeactivatingTheObjectEndsItsSequences) {
  std::ignore = runner.StartSequence(runner.EveryStep());
  std::ignore = runner.StartSequence(runner.WaitThenNote(1.0, "never"));
  EXPECT_EQ(runner.live, 2);
  object.SetActive(false);
  EXPECT_EQ(runner.live, 0);
  // Activating the object again does not revive what was ended; the run that follows is long
  // enough for both sequences to have written something.
  object.SetActive(true);
  runtime.RunFor(1.0);
  EXPECT_TRUE(runner.journal.empty());
}

TEST_F(SequenceFixture, DeactivatingAParentEndsTheChildsSequences) {
  SceneObject& parent = world.CreateObject("parent");
  object.SetParent(&parent);
  std::ignore = runner.StartSequence(runner.EveryStep());
  parent.SetActive(false);
  EXPECT_EQ(runner.live, 0);
}

TEST_F(SequenceFixture, DestroyingTheObjectEndsItsSequences) {
  std::ignore = runner.StartSequence(runner.EveryStep());
  world.Destroy(object);
  // Destruction waits for the end of the frame, so the scheduler is checked after a step.
  runtime.Step();
  EXPECT_EQ(world.scheduler().RunningCount(), 0);
}

TEST_F(SequenceFixture, StartOnAnInactiveObjectIsRefusedWithAWarning) {
  LogCapture log;
  // The warning is expected, so the console is kept quiet; the capture still receives the line.
  Log::SetConsoleEnabled(false);
  object.SetActive(false);
  SequenceHandle handle = runner.StartSequence(runner.EveryStep());
  Log::SetConsoleEnabled(true);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(world.scheduler().RunningCount(), 0);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_THAT(log.Lines()[0], ::testing::HasSubstr("'runner' cannot start a timed sequence"));
}

TEST_F(SequenceFixture, ManyLiveSequencesAllResume) {
  // The waits cycle through 0.02, 0.04, 0.06, 0.08 and 0.1 s, which puts 2000 sequences on each of
  // five steps; the last group is due exactly when the run ends.
  for (int i = 0; i < 10000; ++i) std::ignore = runner.StartSequence(runner.WaitThenNote(0.02 * (i % 5 + 1), "x"));
  runtime.RunFor(0.1);
  EXPECT_EQ(runner.journal.size(), 10000u);
  EXPECT_EQ(runner.live, 0);
}

}  // namespace
}  // namespace engine
