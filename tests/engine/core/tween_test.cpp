// The stepped tween: whole-step fractions, the write at once, the exact landing and the end.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/headless_runtime.h"
#include "engine/core/math.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"

namespace engine {
namespace {

class Glider : public Component {
 public:
  std::vector<float> writes;
  float value = 0.0f;

  void Glide(double seconds, float from, float to) {
    handle = StartSequence(Tween(seconds, [this, from, to](float t) {
      writes.push_back(t);
      value = math::Lerp(from, to, t);
    }));
  }
  SequenceHandle handle;
};

struct TweenFixture : ::testing::Test {
  World world;
  HeadlessRuntime runtime{world};
  Glider& glider = world.CreateObject("glider").AddComponent<Glider>();
};

TEST_F(TweenFixture, LandsOnTheTargetAtTheLastWholeStepAndEndsAtTheNextCheck) {
  struct Case {
    double seconds;
    int writes;  // the first at once, then one per physics step
  };
  // 1 s and 1.5 s are 50 and 75 steps exactly; 1 ÷ 3.5 s is 14.3 steps, so the 15th write lands.
  for (const Case c : {Case{1.0, 50}, Case{1.5, 75}, Case{0.5, 25}, Case{1.0 / 3.5, 15}, Case{0.0, 1}}) {
    SCOPED_TRACE(c.seconds);
    glider.writes.clear();
    glider.Glide(c.seconds, 0.1f, 0.7f);
    ASSERT_EQ(glider.writes.size(), 1u) << "the first write comes at once";
    runtime.Steps(c.writes - 1);
    ASSERT_EQ(static_cast<int>(glider.writes.size()), c.writes);
    EXPECT_EQ(glider.writes.back(), 1.0f);
    EXPECT_EQ(glider.value, 0.7f) << "the last write is the target itself";
    if (c.writes > 1) {
      EXPECT_LT(glider.writes[c.writes - 2], 1.0f);
    }
    EXPECT_TRUE(glider.handle.IsRunning());
    runtime.Step();
    EXPECT_FALSE(glider.handle.IsRunning());
    EXPECT_EQ(static_cast<int>(glider.writes.size()), c.writes);
  }
}

TEST(TweenFraction, GrowsByOneStepShareAndStaysAtOne) {
  EXPECT_FLOAT_EQ(TweenFraction(1, ToMicros(0.5)), 0.04f);
  EXPECT_FLOAT_EQ(TweenFraction(10, ToMicros(0.5)), 0.4f);
  EXPECT_EQ(TweenFraction(25, ToMicros(0.5)), 1.0f);
  EXPECT_EQ(TweenFraction(30, ToMicros(0.5)), 1.0f);
  EXPECT_EQ(TweenFraction(0, 0), 1.0f);
}

TEST_F(TweenFixture, StoppingTheHandleLeavesTheValueWhereItWas) {
  glider.Glide(1.0, 0.0f, 1.0f);
  runtime.Steps(9);
  glider.StopSequence(glider.handle);
  runtime.Steps(10);
  EXPECT_EQ(glider.writes.size(), 10u);
  EXPECT_FLOAT_EQ(glider.value, 0.2f);
}

}  // namespace
}  // namespace engine
