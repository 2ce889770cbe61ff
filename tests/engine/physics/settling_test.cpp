// Bodies that settle: held in place once still, at no contact cost, and moving again when they must.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace engine {
namespace {

// Builds crates that are told to settle, runs until they do, and then checks what may disturb them
// and what may not. A crate landing on a settled heap must leave it exactly in place, while code,
// a lost support, new gravity or a moving kinematic body must set settled crates free. The waking
// causes are a parameter list run against one two-crate stack, each as its own test. Each test
// first waits for the settled state, since the checks mean nothing without it.
class SettlingTest : public testing::PhysicsTest {
 protected:
  RigidBody& Crate(const std::string& name, const Vec3& position, float size = 0.3f) {
    SceneObject& object = world.CreateObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<BoxCollider>(Vec3(size));
    auto& body = object.AddComponent<RigidBody>();
    body.SetSettles(true);
    return body;
  }

  // A floor with low walls round a square of 1.2 m.
  SceneObject& Pen() {
    SceneObject& floor = StaticBox("floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(4.0f, 1.0f, 4.0f));
    // The inner faces of the walls are at 0.6 from the middle and their tops are 0.6 high.
    StaticBox("west", Vec3(-0.7f, 0.3f, 0.0f), Vec3(0.2f, 0.6f, 1.6f));
    StaticBox("east", Vec3(0.7f, 0.3f, 0.0f), Vec3(0.2f, 0.6f, 1.6f));
    StaticBox("north", Vec3(0.0f, 0.3f, -0.7f), Vec3(1.6f, 0.6f, 0.2f));
    StaticBox("south", Vec3(0.0f, 0.3f, 0.7f), Vec3(1.6f, 0.6f, 0.2f));
    return floor;
  }

  bool AllSettled(const std::vector<RigidBody*>& bodies) const {
    for (const RigidBody* body : bodies) {
      if (!body->IsSettled()) return false;
    }
    return true;
  }
};

TEST_F(SettlingTest, AHeapThatSettledStaysPutCostsNoContactSearchAndBearsWhatLandsOnIt) {
  Pen();
  std::vector<RigidBody*> heap;
  for (int i = 0; i < 8; ++i) {
    // Neighbours are 0.2 apart in x but 0.3 wide, so the crates overlap at first and have to push
    // each other apart before they can settle.
    heap.push_back(&Crate("crate" + std::to_string(i),
                          Vec3(-0.3f + 0.2f * static_cast<float>(i % 4), 0.3f + 0.35f * static_cast<float>(i / 4),
                               0.1f * static_cast<float>(i % 3) - 0.1f)));
  }
  // Stands on the floor outside the walls, away from the heap, as a body that must not settle.
  RigidBody& plain = Ball("plain", Vec3(1.5f, 0.25f, 1.5f), 0.25f);
  plain.SetSettles(false);
  ASSERT_TRUE(runtime.RunUntil([&] { return AllSettled(heap); }, 5.0)) << "the heap comes to rest and settles";
  EXPECT_EQ(physics.AwakePairCount(), 0) << "settled bodies are searched neither against each other nor the pen";
  EXPECT_TRUE(heap.front()->IsSleeping());
  EXPECT_EQ(heap.front()->velocity(), Vec3(0.0f));
  EXPECT_FALSE(plain.IsSettled()) << "only bodies told to settle do";

  std::vector<Vec3> poses;
  float top = 0.0f;
  for (const RigidBody* body : heap) {
    // Poses are kept as copies, along with the highest centre, before the late crate comes down.
    poses.push_back(body->transform().position());
    top = std::max(top, body->transform().position().y);
  }
  RigidBody& late = Crate("late", Vec3(0.0f, 1.6f, 0.0f));
  late.SetVelocity(Vec3(0.0f, -3.0f, 0.0f));
  ASSERT_TRUE(runtime.RunUntil([&] { return late.IsSettled(); }, 5.0));
  for (std::size_t i = 0; i < heap.size(); ++i) {
    // Exact equality: the heap bears the impact without shifting even slightly, and stays settled
    // throughout the landing.
    EXPECT_EQ(heap[i]->transform().position(), poses[i]) << heap[i]->name() << " was not moved by the landing";
    EXPECT_TRUE(heap[i]->IsSettled());
  }
  EXPECT_GT(late.transform().position().y, top) << "it rests on the heap, not inside it";
  EXPECT_EQ(physics.AwakePairCount(), 0);
}

struct WakeCase {
  // Also the suffix of the test's name, so it must be unique and hold nothing but characters
  // GoogleTest allows there.
  std::string name;
  // Receives the bottom crate and the floor but never the top crate, so the top one can be woken
  // only through what happens beneath it.
  std::function<void(RigidBody& bottom, SceneObject& floor)> wake;
  bool topMoves = true;  // the top crate falls or slides; otherwise it only rests, awake
};

// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the bytes.
void PrintTo(const WakeCase& wakeCase, std::ostream* out) { *out << wakeCase.name; }

// The base already derives from Test, so the parameter comes in through WithParamInterface and not
// through TestWithParam.
class SettledStackWakes : public SettlingTest, public ::testing::WithParamInterface<WakeCase> {};

// A crate settled on another, which is settled on the floor: whatever wakes the bottom one wakes
// the one it holds up too, and both can move again.
TEST_P(SettledStackWakes, WhenTheBottomCrateMustMove) {
  SceneObject& floor = StaticBox("floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(6.0f, 1.0f, 6.0f));
  // Crates of 0.3 stacked at 0.15 and 0.45 touch the floor and each other from the start, so there
  // is no fall to wait for.
  RigidBody& bottom = Crate("bottom", Vec3(0.0f, 0.15f, 0.0f));
  RigidBody& top = Crate("top", Vec3(0.0f, 0.45f, 0.0f));
  ASSERT_TRUE(runtime.RunUntil([&] { return bottom.IsSettled() && top.IsSettled(); }, 5.0));
  const Vec3 topAtRest = top.transform().position();

  GetParam().wake(bottom, floor);
  // A single step has to free both crates; the 15 that follow give the top one time to move
  // visibly.
  runtime.Step();
  EXPECT_FALSE(bottom.IsSettled());
  EXPECT_FALSE(top.IsSettled()) << "the crate it held up moves again with it";
  runtime.Steps(15);
  if (GetParam().topMoves) {
    EXPECT_GT(glm::length(top.transform().position() - topAtRest), 0.01f)
        << "the top crate is simulated again, not held in the air";
  } else {
    EXPECT_LT(glm::length(top.transform().position() - topAtRest), 0.01f) << "woken, it still rests where it lay";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, SettledStackWakes,
    ::testing::Values(
        WakeCase{"WokenByCode", [](RigidBody& bottom, SceneObject&) { bottom.WakeUp(); }, false},
        WakeCase{"GivenAVelocity", [](RigidBody& bottom, SceneObject&) { bottom.SetVelocity(Vec3(3.0f, 0.0f, 0.0f)); }},
        WakeCase{"Pushed", [](RigidBody& bottom,
                              SceneObject&) { bottom.AddForce(Vec3(3.0f, 0.0f, 0.0f), ForceMode::VelocityChange); }},
        WakeCase{"MovedByCode",
                 [](RigidBody& bottom, SceneObject&) { bottom.transform().SetPosition(Vec3(2.0f, 0.15f, 0.0f)); }},
        WakeCase{"LeftWithoutItsFloor", [](RigidBody&, SceneObject& floor) { floor.SetActive(false); }},
        WakeCase{"ToldToStopSettling", [](RigidBody& bottom, SceneObject&) { bottom.SetSettles(false); }, false},
        WakeCase{"UnderNewGravity",
                 [](RigidBody& bottom, SceneObject&) {
                   // The sideways part makes the stack slide; a change in the downward pull alone
                   // could leave the top crate where it was.
                   bottom.world().GetSystem<PhysicsSystem>()->SetGravity(Vec3(4.0f, -9.81f, 0.0f));
                 }}),
    [](const ::testing::TestParamInfo<WakeCase>& info) { return info.param.name; });

TEST_F(SettlingTest, AKinematicBodyMovedIntoASettledOnePushesIt) {
  StaticBox("floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(6.0f, 1.0f, 6.0f));
  RigidBody& crate = Crate("crate", Vec3(0.0f, 0.15f, 0.0f));
  ASSERT_TRUE(runtime.RunUntil([&] { return crate.IsSettled(); }, 5.0));
  RigidBody& pusher = Ball("pusher", Vec3(-1.0f, 0.2f, 0.0f), 0.2f);
  pusher.SetIsKinematic(true);
  // The ball's front starts 0.65 from the crate and gains 0.03 a step, so they meet after about 22
  // steps and the rest push. Were the crate not woken, the ball would pass into it and leave it at
  // x = 0.
  for (int i = 0; i < 40; ++i) {
    pusher.transform().Translate(Vec3(0.03f, 0.0f, 0.0f), Space::World);
    runtime.Step();
  }
  EXPECT_GT(crate.transform().position().x, 0.05f) << "settled bodies meet no kinematic ones, so it was woken";
}

}  // namespace
}  // namespace engine
