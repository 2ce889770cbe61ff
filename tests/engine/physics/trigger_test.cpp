// Triggers: one OnTriggerEnter per new overlap, on both sides, after the physics step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PhysicsTest;
using testing::TriggerRecorder;

// Fixture for trigger tests: Gate() builds a static box trigger whose recorder writes to a shared
// journal, a test moves or adds bodies and steps the runtime, then compares the journal as a
// whole. An entry reads receiver first, so "gate<-ball" is the gate hearing of the ball; the
// mirrored entry appears only if the ball carries a recorder too.
class Triggers : public PhysicsTest {
 protected:
  // The gate comes with one recorder already on it, so a test that adds another gets two entries
  // per overlap.
  SceneObject& Gate(const Vec3& position, const Vec3& size) {
    SceneObject& gate = StaticBox("gate", position, size);
    gate.GetComponent<BoxCollider>()->SetIsTrigger(true);
    gate.AddComponent<TriggerRecorder>(journal);
    return gate;
  }

  // Recorders append here while the runtime steps, so the order of the entries is the order of
  // delivery.
  std::vector<std::string> journal;
};

TEST_F(Triggers, OverlapIsReportedOnceWhileItLastsAndAgainAfterLeaving) {
  Gate(Vec3(0.0f), Vec3(1.0f));
  RigidBody& ball = Ball("ball", Vec3(-3.0f, 0.0f, 0.0f), 0.25f, false);
  ball.sceneObject().AddComponent<TriggerRecorder>(journal);
  ball.SetVelocity(Vec3(5.0f, 0.0f, 0.0f));  // 0.1 per step: inside for about 15 steps
  // One second carries the ball from x = -3 to x = 2. It overlaps the gate between -0.75 and 0.75
  // (half the gate plus the radius), so the run starts and ends clear of it.
  runtime.RunFor(1.0);
  EXPECT_THAT(journal, ElementsAre("gate<-ball", "ball<-gate"));

  ball.SetVelocity(Vec3(-5.0f, 0.0f, 0.0f));
  runtime.RunFor(1.0);
  EXPECT_EQ(journal.size(), 4u) << "coming back through is a new overlap";
}

TEST_F(Triggers, TwoOverlappingTriggersAreOnePairEnteredOnceOnEachSide) {
  Gate(Vec3(0.0f), Vec3(2.0f));
  SceneObject& probe = world.CreateObject("probe");
  probe.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
  // A body is needed on one side: two colliders without one raise nothing, as the belt test below
  // shows.
  probe.AddComponent<RigidBody>().SetIsKinematic(true);
  probe.AddComponent<TriggerRecorder>(journal);
  runtime.Steps(3);
  EXPECT_THAT(journal, ElementsAre("gate<-probe", "probe<-gate")) << "each trigger finds the other";
}

TEST_F(Triggers, EnterArrivesAfterTheStepThatMadeTheOverlap) {
  Gate(Vec3(0.0f), Vec3(1.0f));
  // They touch at x = -0.75. One step of 0.1 brings the ball to -0.8, the next to -0.7, which is
  // the first overlap.
  RigidBody& ball = Ball("ball", Vec3(-0.9f, 0.0f, 0.0f), 0.25f, false);
  ball.SetVelocity(Vec3(5.0f, 0.0f, 0.0f));
  runtime.Step();
  EXPECT_THAT(journal, IsEmpty()) << "still 0.05 apart after the first step";
  runtime.Step();
  EXPECT_THAT(journal, ElementsAre("gate<-ball"));
}

TEST_F(Triggers, AListenerOnTheBodyAloneHearsTheOverlapEvenWhenAddedInsideIt) {
  // Built without Gate(), whose recorder would hear the overlap in the first step and make it old
  // by the time the ball listens.
  SceneObject& gate = StaticBox("gate", Vec3(0.0f), Vec3(1.0f));
  gate.GetComponent<BoxCollider>()->SetIsTrigger(true);
  RigidBody& ball = Ball("ball", Vec3(0.0f), 0.25f, false);
  runtime.Steps(2);
  ball.sceneObject().AddComponent<TriggerRecorder>(journal);
  runtime.Step();
  EXPECT_THAT(journal, ElementsAre("ball<-gate")) << "nobody heard of the overlap before, so it is new to the listener";
  runtime.Steps(2);
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(Triggers, ATriggerMeetsOnlyTheLayersItIsGivenAndAnotherTriggerOnlyWhereBothAgree) {
  constexpr int kItems = 9;
  constexpr int kProps = 3;
  SceneObject& gate = Gate(Vec3(0.0f), Vec3(3.0f));
  // The mask holds layer 9 alone, so the prop on layer 3 stays unreported although it lies just as
  // deep in the gate.
  gate.GetComponent<BoxCollider>()->SetTriggerLayers(LayerBit(kItems));
  Ball("item", Vec3(-0.5f, 0.0f, 0.0f), 0.25f, false).sceneObject().SetLayer(kItems);
  Ball("prop", Vec3(0.5f, 0.0f, 0.0f), 0.25f, false).sceneObject().SetLayer(kProps);
  SceneObject& probe = world.CreateObject("probe");
  probe.transform().SetPosition(Vec3(0.0f, 1.0f, 0.0f));  // inside the gate, clear of the balls
  probe.AddComponent<SphereCollider>(0.25f).SetIsTrigger(true);
  probe.AddComponent<RigidBody>().SetIsKinematic(true);
  probe.AddComponent<TriggerRecorder>(journal);
  // The gate's mask leaves out layer 3, and that one refusal silences both sides: the probe's own
  // recorder gets no "probe<-gate" either.
  probe.SetLayer(kProps);
  runtime.Steps(3);
  EXPECT_THAT(journal, ElementsAre("gate<-item")) << "the probe, a trigger that meets everything, is on a prop layer";
}

TEST_F(Triggers, OnlyActiveEnabledComponentsReceiveTheEnter) {
  SceneObject& gate = Gate(Vec3(0.0f), Vec3(1.0f));
  std::vector<std::string> muted;
  // The disabled recorder has its own list, so an entry delivered to it by mistake cannot be
  // confused with those of the two enabled ones.
  gate.AddComponent<TriggerRecorder>(muted).SetEnabled(false);
  gate.AddComponent<TriggerRecorder>(journal);
  Ball("ball", Vec3(0.0f), 0.25f, false);
  runtime.Step();
  EXPECT_THAT(journal, ElementsAre("gate<-ball", "gate<-ball"));
  EXPECT_THAT(muted, IsEmpty());
}

TEST_F(Triggers, StaticCollidersRaiseNothingButAKinematicBodyMovedByCodeDoes) {
  Gate(Vec3(0.0f), Vec3(2.0f));
  // The belt has a collider but no body and lies wholly inside the gate, yet it must not show up
  // in either check.
  StaticBox("belt", Vec3(0.0f), Vec3(1.0f));
  SceneObject& item = StaticBox("item", Vec3(-3.0f, 0.0f, 0.0f), Vec3(0.2f));
  item.AddComponent<RigidBody>().SetIsKinematic(true);
  runtime.Steps(3);
  EXPECT_THAT(journal, IsEmpty());

  // Thirty moves of 0.1 take the item from x = -3 to the gate's centre. It crosses the face at
  // about x = -1.1 and stays inside, so one entry is expected.
  for (int i = 0; i < 30; ++i) {
    item.transform().Translate(Vec3(0.1f, 0.0f, 0.0f));
    runtime.Step();
  }
  EXPECT_THAT(journal, ElementsAre("gate<-item"));
}

// The nearest face of the gate is about 7 away from the pebble, so a test of surfaces alone would
// miss this overlap; the trigger has to count as a solid volume.
TEST_F(Triggers, BodyDeepInsideABigTriggerCounts) {
  Gate(Vec3(0.0f), Vec3(20.0f));
  Ball("pebble", Vec3(1.0f, 2.0f, 3.0f), 0.1f, false);
  runtime.Step();
  EXPECT_THAT(journal, ElementsAre("gate<-pebble"));
}

TEST_F(Triggers, DeactivatingAndActivatingInsideIsANewOverlap) {
  Gate(Vec3(0.0f), Vec3(2.0f));
  RigidBody& ball = Ball("ball", Vec3(0.0f), 0.25f, false);
  runtime.Steps(3);
  // No step runs between the two calls, so the overlap has to be forgotten on deactivation itself
  // and not by a step that finds the object gone.
  ball.sceneObject().SetActive(false);
  ball.sceneObject().SetActive(true);
  runtime.Steps(3);
  EXPECT_THAT(journal, ElementsAre("gate<-ball", "gate<-ball"));
}

TEST_F(Triggers, DisabledTriggerReportsNothing) {
  SceneObject& gate = Gate(Vec3(0.0f), Vec3(2.0f));
  gate.GetComponent<BoxCollider>()->SetEnabled(false);
  Ball("ball", Vec3(0.0f), 0.25f, false);
  runtime.Steps(3);
  EXPECT_THAT(journal, IsEmpty());
}

// The sensor encloses the ball's own collider on the same object; the absence of "probe<-probe"
// shows that a body's colliders do not trigger each other.
TEST_F(Triggers, TriggerOnAMovingBodyFollowsIt) {
  StaticBox("wall", Vec3(3.0f, 0.0f, 0.0f), Vec3(1.0f, 4.0f, 4.0f));
  RigidBody& probe = Ball("probe", Vec3(0.0f), 0.1f, false);
  auto& sensor = probe.sceneObject().AddComponent<SphereCollider>(0.5f);
  sensor.SetIsTrigger(true);
  probe.sceneObject().AddComponent<TriggerRecorder>(journal);
  probe.SetVelocity(Vec3(5.0f, 0.0f, 0.0f));
  runtime.Steps(23);  // the sensor meets the wall's face (x = 2.5) after about 20 steps, the ball after 24
  EXPECT_THAT(journal, ElementsAre("probe<-wall"));
  EXPECT_EQ(sensor.attachedRigidBody(), &probe);
}

TEST_F(Triggers, HandlerThatDeactivatesTheOtherObjectStopsItsSide) {
  // Like the end of a conveyor: whatever enters is put away at once.
  class Sink : public Component {
   public:
    // Runs in the middle of delivery, so enters still waiting for the deactivated object have to
    // be checked again before they are handed out.
    void OnTriggerEnter(Collider& other) override { other.sceneObject().SetActive(false); }
  };
  SceneObject& gate = Gate(Vec3(0.0f), Vec3(2.0f));
  gate.AddComponent<Sink>();
  RigidBody& item = Ball("item", Vec3(0.0f), 0.25f, false);
  item.sceneObject().AddComponent<SphereCollider>(0.3f);  // a second collider overlaps too
  item.sceneObject().AddComponent<TriggerRecorder>(journal);
  runtime.Step();
  EXPECT_FALSE(item.sceneObject().activeSelf());
  EXPECT_THAT(journal, ElementsAre("gate<-item")) << "the item's side and its second collider came too late";
}

}  // namespace
}  // namespace engine
