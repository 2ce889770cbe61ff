// The bucket's lava glide and its swing to the hanging point and back, step by step.
#include "game/forge/bucket_controller.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/app/headless_runtime.h"
#include "engine/core/world.h"
#include "game/forge/mug.h"
#include "game/shared/current_single_scripts_container.h"

namespace game {
namespace {

using engine::Vec3;

// Steps a BucketController and its Mug through a headless world and checks levels, positions and
// coroutine states at exact step counts. A test calls Build first. It creates the scene, wires the
// components together and fills the raw pointers that the tests read afterwards. Both movements,
// the 75-step lava glide and the 25-step swing, apply their first share inside the call that
// starts them. That is why the tests run one step fewer than the full length before they expect
// the landing.
class BucketTest : public ::testing::Test {
 protected:
  // A bucket at (1, 2, 3) turned 90 degrees about y, its vessel at `level`, hanging point above (5, 4, 3).
  BucketController& Build(float level = 0.0f) {
    // The references are set inside the build callback because the bucket uses them as it starts:
    // it registers in the container, stores its start position and shows or hides the lava by the
    // vessel's level.
    world.Build([&] {
      engine::SceneObject& object = world.CreateObject("Bucket");
      object.transform().SetPosition(kRest);
      object.transform().SetRotation(engine::math::Euler({0.0f, 90.0f, 0.0f}));
      liquid = &world.CreateObject("Liquid", &object);
      hanging = &world.CreateObject("Hanging");
      hanging->transform().SetPosition(kHanging);
      mug = &object.AddComponent<Mug>();
      mug->mLiquid = liquid;
      mug->magmaLevel = level;
      bucket = &object.AddComponent<BucketController>();
      bucket->currentSingleScriptsContainer = &singles;
      bucket->mugController = mug;
      bucket->hangingTransform = hanging;
      bucket->liquidObject = liquid;
    });
    return *bucket;
  }

  // `from` with only its pitch changed, as a transform stores it.
  engine::Quat Pitched(float pitch, const engine::Quat& from) {
    // Yaw and roll are read back from the quaternion and the result goes through a real transform,
    // so the expected value takes the same conversions and can be compared exactly.
    const Vec3 rest = engine::math::EulerAngles(from);
    engine::SceneObject& scratch = world.CreateObject("Scratch");
    scratch.transform().SetRotation(engine::math::Euler({pitch, rest.y, rest.z}));
    return scratch.transform().rotation();
  }

  const Vec3 kRest{1.0f, 2.0f, 3.0f};
  const Vec3 kHanging{5.0f, 4.0f, 3.0f};
  engine::World world;
  // Constructed from world, so it has to stay declared below it.
  engine::HeadlessRuntime runtime{world};
  CurrentSingleScriptsContainer singles;
  // Non-owning pointers into the world. Each Build overwrites them, and after DestroyAll they are
  // invalid until the next Build.
  engine::SceneObject* liquid = nullptr;
  engine::SceneObject* hanging = nullptr;
  Mug* mug = nullptr;
  BucketController* bucket = nullptr;
};

TEST_F(BucketTest, RegistersRemembersWhereItStandsAndHidesTheLavaOfAnEmptyVessel) {
  Build(0.0f);
  EXPECT_EQ(singles.BucketController.Get(), bucket);
  EXPECT_EQ(bucket->startPosition, kRest);
  EXPECT_FALSE(liquid->activeSelf());
  bucket->ChangeLava(10.0f);
  EXPECT_TRUE(liquid->activeSelf()) << "the first rise shows the lava";
}

TEST_F(BucketTest, AVesselThatStartsWithLavaShowsIt) {
  Build(30.0f);
  EXPECT_TRUE(liquid->activeSelf());
}

TEST_F(BucketTest, LavaGlideLandsOnItsTargetAndEndsAfterExactlySeventyFiveSteps) {
  struct Case {
    float from;
    float to;
    float landsOn;
    bool lowered;
  };
  // The target may lie outside the range: 12 to -5 first drops by 17/75 to about 11.77 and finally
  // stops at 0. An unchanged level, 50 to 50, still runs the full glide but does not count as
  // lowered.
  for (const Case& c : {Case{0, 10, 10, false}, Case{10, 20, 20, false}, Case{90, 100, 100, false},
                        Case{100, 98, 98, true}, Case{12, -5, 0, true}, Case{50, 50, 50, false}}) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to);
    world.DestroyAll();
    Build(c.from);
    bucket->ChangeLava(c.to);
    // The first step is taken at once, from the level of that step.
    EXPECT_FLOAT_EQ(mug->MagmaLevel(), engine::math::Clamp(c.from + (c.to - c.from) / 75.0f, 0.0f, 100.0f));
    // One share was applied by the call, so 74 more make 75. The coroutine needs one further step
    // to finish.
    runtime.Steps(74);
    EXPECT_EQ(mug->MagmaLevel(), c.landsOn);
    EXPECT_TRUE(bucket->increaseLavaCoroutine.IsRunning());
    runtime.Step();
    EXPECT_FALSE(bucket->increaseLavaCoroutine.IsRunning()) << "the glide lasts 75 steps, not 76";
    EXPECT_EQ(bucket->WasRotatedByPlayer(), c.lowered);
    if (c.to <= 0.0f && c.from > 0.0f) {
      EXPECT_TRUE(liquid->activeSelf()) << "an emptied bucket keeps its lava shown";
    }
  }
}

TEST_F(BucketTest, ANewAmountReplacesTheRunningGlide) {
  Build(0.0f);
  bucket->ChangeLava(60.0f);
  runtime.Steps(5);
  bucket->ChangeLava(30.0f);
  // Longer than a whole glide, so a first glide that was still running would have shown up in the
  // final level.
  runtime.Steps(120);
  EXPECT_EQ(mug->MagmaLevel(), 30.0f);
}

TEST_F(BucketTest, TiltSwingsToTheHangingPointAndPitchesKeepingItsYawLandingOnTheTwentyFifthStep) {
  Build(50.0f);
  bucket->MakeRotateByPlayer();
  EXPECT_TRUE(bucket->isRotatingByPlayer);
  // The first applied share is already two step lengths.
  EXPECT_NEAR(glm::distance(bucket->transform().position(), engine::math::Lerp(kRest, kHanging, 0.04f)), 0.0f, 1e-5f);
  // The call plus 23 steps gives 24 shares of 0.04, or 0.96 of the way. The next step completes
  // it.
  runtime.Steps(23);
  EXPECT_NE(bucket->transform().position(), kHanging);
  runtime.Step();
  EXPECT_EQ(bucket->transform().position(), kHanging);
  EXPECT_EQ(bucket->transform().rotation(), Pitched(-45.0f, engine::math::Euler({0.0f, 90.0f, 0.0f})));

  const engine::Quat tilted = bucket->transform().rotation();
  bucket->StopRotateByPlayer();
  runtime.Steps(24);
  EXPECT_EQ(bucket->transform().position(), kRest);
  EXPECT_EQ(bucket->transform().rotation(), Pitched(0.0f, tilted));
}

TEST_F(BucketTest, AReleaseInMidSwingTurnsBackFromWhereTheBucketIs) {
  Build(50.0f);
  bucket->MakeRotateByPlayer();
  runtime.Steps(9);
  const Vec3 midway = bucket->transform().position();
  bucket->MakeRotateByPlayer();  // held already: ignored
  runtime.Step();
  const Vec3 further = bucket->transform().position();
  EXPECT_GT(glm::distance(further, kRest), glm::distance(midway, kRest)) << "a second press does not restart it";

  bucket->StopRotateByPlayer();
  // The way back is measured from the current position, so its first share is 4% of the remaining
  // distance to the rest point.
  const float stride = glm::distance(further, kRest) * 0.04f;
  EXPECT_NEAR(glm::distance(bucket->transform().position(), further), stride, 1e-4f) << "no jump";
  bucket->MakeRotateByPlayer();
  EXPECT_LT(glm::distance(bucket->transform().position(), further), 2.0f * stride) << "pressed again: no jump";
  runtime.Steps(30);
  EXPECT_EQ(bucket->transform().position(), kHanging);
}

TEST_F(BucketTest, AReleaseWithoutATiltDoesNothing) {
  Build(50.0f);
  bucket->StopRotateByPlayer();
  // The bucket already stands at its rest point, so the position alone could not reveal a needless
  // swing.
  EXPECT_FALSE(bucket->rotateByPlayerCoroutine.IsRunning());
  runtime.Steps(30);
  EXPECT_EQ(bucket->transform().position(), kRest);
}

}  // namespace
}  // namespace game
