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

  void Glide(double perSecond, float from, float to) {
    handle = StartSequence(Tween(perSecond, [this, from, to](float t) {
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
    double perSecond;
    int writes;  // the first at once, then one per physics step
  };
  // A 1 s glide and a 1.5 s rise are 50 and 75 steps exactly; at 3.5 per second the 15th write
  // lands (t = 1.05, clamped).
  for (const Case c : {Case{1.0, 50}, Case{1.0 / 1.5, 75}, Case{2.0, 25}, Case{3.5, 15}, Case{0.0, 1}}) {
    SCOPED_TRACE(c.perSecond);
    glider.writes.clear();
    glider.Glide(c.perSecond, 0.1f, 0.7f);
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

TEST(TweenFraction, IsTheStepCountTimesTheRateAndStaysAtOne) {
  EXPECT_EQ(TweenFraction(1, 3.5), 0.07f);
  EXPECT_EQ(TweenFraction(14, 3.5), 0.98f);
  EXPECT_EQ(TweenFraction(15, 3.5), 1.0f);
  EXPECT_EQ(TweenFraction(74, 1.0 / 1.5), 74.0f / 75.0f);
  EXPECT_EQ(TweenFraction(75, 1.0 / 1.5), 1.0f);
  EXPECT_EQ(TweenFraction(3, -1.0), 1.0f);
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
