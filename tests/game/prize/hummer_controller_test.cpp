// The hammer: its rest pose and registration, the timings of its two kicks, one after-kick call per
// kick, and the drop.
#include "game/prize/hummer_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/app/headless_runtime.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "game/prize/hummer_color_controller.h"
#include "game/shared/current_single_scripts_container.h"
#include "support/game_systems.h"

namespace game {
namespace {

using engine::Vec3;

// Drives a hammer between three marker poses and counts its reports, stepping the world so that
// timings are exact numbers of steps. The fixture wires the hammer to the poses, its body and the
// registry, and enabling it puts it at rest and registers it. A kick then winds up to the raised
// pose, strikes and calls its subscribers, unless a drop hands the body to physics first.
// Disabling clears the subscribers, so a test that switches the hammer off has to subscribe again.
class HammerTest : public ::testing::Test {
 protected:
  HammerTest() {
    content::testing::AddGameSystems(world);
    rest = &Marker({-2.0f, 0.3f, 1.0f}, engine::math::AngleAxis(30.0f, {0, 1, 0}));
    raised = &Marker({-1.5f, 3.0f, 0.0f}, engine::math::AngleAxis(100.0f, {0, 0, 1}));
    striking = &Marker({-1.4f, 2.2f, 0.0f}, engine::math::kIdentity);
    engine::SceneObject& object = world.CreateObject("Hammer");
    // The object stays inactive until its fields are set, because enabling already uses the rest
    // pose, the body and the registry.
    object.SetActive(false);
    object.AddComponent<engine::BoxCollider>(Vec3(1.5f, 0.2f, 0.2f));
    body = &object.AddComponent<engine::RigidBody>();
    hammer = &object.AddComponent<HummerController>();
    hammer->currentSingleContainer = &singles;
    hammer->rigidBody = body;
    hammer->kickVerticalPosition = raised;
    hammer->kickPosition = striking;
    hammer->hummerBasePosition = rest;
    hammer->OnKickWasDone.Add(this, [this] { ++kicksDone; });
    object.SetActive(true);
  }

  engine::SceneObject& Marker(const Vec3& position, const engine::Quat& rotation) {
    engine::SceneObject& marker = world.CreateObject("Pose");
    marker.transform().SetPosition(position);
    marker.transform().SetRotation(rotation);
    return marker;
  }
  bool At(const engine::SceneObject& pose) const {
    // The comparison is exact on purpose: a phase has to end on the pose itself, without a small
    // remainder.
    return hammer->transform().position() == pose.transform().position() &&
           hammer->transform().rotation() == pose.transform().rotation();
  }

  engine::World world;
  engine::HeadlessRuntime runtime{world};
  CurrentSingleScriptsContainer singles;
  engine::SceneObject* rest = nullptr;
  engine::SceneObject* raised = nullptr;
  engine::SceneObject* striking = nullptr;
  engine::RigidBody* body = nullptr;
  HummerController* hammer = nullptr;
  int kicksDone = 0;
};

// The fixture never places the hammer, so the rest pose, the kinematic body and the registration
// all come from enabling it.
TEST_F(HammerTest, EnablingPutsItAtRestKinematicAndRegistered) {
  EXPECT_TRUE(At(*rest));
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_EQ(singles.HummerController.Get(), hammer);
}

// Each phase lands exactly on its pose at its last step; the call comes one step later, when the
// strike's sequence sees t >= 1. Hard: 8 per second (7 steps), then 13.4 (4 steps); easy: 5 (10
// steps, exactly 1.0), then 9.5 (6 steps).
TEST_F(HammerTest, EachKickLandsOnTheRaisedThenTheStrikingPoseAndReportsOnce) {
  // The counts are steps after the kick call. The call itself takes the first share, so the hard
  // wind-up's 7 shares of 0.16 end after 6 steps, and 4 shares of 0.268 bring the strike to 10.
  // The easy kick needs 10 shares of 0.1, ending after 9 steps, then 6 of 0.19, ending after 15.
  struct Kick {
    bool hard;
    int raisedAfter;
    int strikingAfter;
    int doneAfter;
  };
  const Kick kicks[] = {{true, 6, 10, 11}, {false, 9, 15, 16}};
  for (const Kick& kick : kicks) {
    SCOPED_TRACE(kick.hard ? "hard" : "easy");
    // Switching off and on brings the hammer back to rest between the two kicks, but it also drops
    // the subscribers, hence the new subscription.
    hammer->sceneObject().SetActive(false);
    hammer->sceneObject().SetActive(true);
    hammer->OnKickWasDone.Add(this, [this] { ++kicksDone; });
    kicksDone = 0;
    if (kick.hard) {
      hammer->KickHard();
    } else {
      hammer->KickEasy();
    }
    EXPECT_FALSE(At(*rest)) << "the first share of the wind-up is taken at once";
    // Stopping one step short shows that the pose is reached at the expected step and not earlier.
    runtime.Steps(kick.raisedAfter - 1);
    EXPECT_FALSE(At(*raised));
    runtime.Step();
    EXPECT_TRUE(At(*raised));
    runtime.Steps(kick.strikingAfter - kick.raisedAfter - 1);
    EXPECT_FALSE(At(*striking));
    runtime.Step();
    EXPECT_TRUE(At(*striking));
    EXPECT_EQ(kicksDone, 0);
    runtime.Steps(kick.doneAfter - kick.strikingAfter);
    EXPECT_EQ(kicksDone, 1);
    // The extra steps would reveal a second report from the same kick.
    runtime.Steps(50);
    EXPECT_EQ(kicksDone, 1);
    EXPECT_FALSE(hammer->IsKicking());
  }
}

TEST_F(HammerTest, AKickBegunOverARunningOneReplacesItAndARepeatedSubscriptionIsCalledOnce) {
  int levelCalls = 0;
  struct Level {
    int* calls;
    void AfterHummerShotEffect() { ++*calls; }
  } level{&levelCalls};
  hammer->OnKickWasDone.Add(&level, &Level::AfterHummerShotEffect);
  hammer->KickEasy();
  runtime.Steps(5);
  // The same object and method are already subscribed, so the count stays at two: the fixture's
  // counter and this level.
  hammer->OnKickWasDone.Add(&level, &Level::AfterHummerShotEffect);
  hammer->KickHard();
  EXPECT_EQ(hammer->OnKickWasDone.SubscriberCount(), 2);
  // An easy kick reports after 16 steps, so 100 would be enough for the replaced kick to report as
  // well if it were still running.
  runtime.Steps(100);
  EXPECT_EQ(levelCalls, 1);
  EXPECT_EQ(kicksDone, 1);
  EXPECT_TRUE(At(*striking));
}

TEST_F(HammerTest, DisablingDropsTheSubscribersAndAnInactiveHammerDoesNotKick) {
  hammer->sceneObject().SetActive(false);
  // The fixture subscribed its counter before enabling, so an empty list proves that disabling
  // cleared it.
  EXPECT_FALSE(hammer->OnKickWasDone.HasSubscribers());
  hammer->KickEasy();
  hammer->KickHard();
  EXPECT_FALSE(hammer->IsKicking());
}

TEST_F(HammerTest, DroppingAfterTheBlowHandsItToPhysicsWithAForwardPush) {
  hammer->KickHard();
  runtime.Steps(11 + 5);  // the level drops it 0.1 s after the blow
  hammer->DropHummer();
  EXPECT_FALSE(body->IsKinematic());
  // The position is read after the drop and before the next step, so the fall is measured from
  // where the hammer was let go.
  const Vec3 before = hammer->transform().position();
  runtime.Steps(10);
  EXPECT_LT(hammer->transform().position().y, before.y) << "it falls";
  EXPECT_GT(body->velocity().z, 0.0f) << "pushed along the world's forward axis";
  hammer->KickHard();
  EXPECT_FALSE(hammer->IsKicking()) << "a dropped hammer belongs to physics";
}

TEST_F(HammerTest, DroppingDuringAKickEndsItWithoutAReport) {
  hammer->KickEasy();
  // Three steps leave the easy kick in its wind-up, which ends after nine. The 30 steps that
  // follow are more than the kick would have needed to report.
  runtime.Steps(3);
  hammer->DropHummer();
  runtime.Steps(30);
  EXPECT_FALSE(hammer->IsKicking());
  EXPECT_EQ(kicksDone, 0);
}

TEST(HummerColorController, EachEnablingPaintsTheSharedMaterialWithAColourOfTheList) {
  engine::World world;
  engine::Random::Seed(3);
  auto material = std::make_shared<engine::Material>("lit");
  const std::vector<engine::Color> colours{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  engine::SceneObject& object = world.CreateObject("Hammer");
  // The material and the list are set while the object is inactive, since the colour is drawn on
  // enabling.
  object.SetActive(false);
  auto& controller = object.AddComponent<HummerColorController>();
  controller.material = material;
  controller.colors = colours;
  std::set<long> drawn;
  // With three colours, 60 draws miss one with a chance of about 1 in 10 billion, and the seed
  // keeps the outcome fixed.
  for (int i = 0; i < 60; ++i) {
    object.SetActive(true);
    const auto found = std::find(colours.begin(), colours.end(), material->color());
    ASSERT_NE(found, colours.end());
    // The distance from the start is the colour's index, so the set ends up with one entry for
    // each distinct colour drawn.
    drawn.insert(found - colours.begin());
    object.SetActive(false);
  }
  EXPECT_EQ(drawn.size(), colours.size()) << "every colour of the list comes up";

  controller.colors.clear();
  // This colour is not one of the three above, so any repaint would be noticed.
  material->SetColor({0.2f, 0.3f, 0.4f, 1.0f});
  object.SetActive(true);
  EXPECT_EQ(material->color(), engine::Color(0.2f, 0.3f, 0.4f, 1.0f)) << "an empty list leaves it alone";
}

}  // namespace
}  // namespace game
