// Deferred destruction: order of hooks, weak references that empty, and teardown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/headless_runtime.h"
#include "engine/core/world.h"
#include "hook_recorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::HookRecorder;

// Destroying an object or component marks it, and the runtime's Step later runs its hooks and
// frees it. The tests therefore look at the state between Destroy and Step as well as after it.
// HookRecorder writes each hook into a journal shared by the objects of a test, which makes the
// order visible. The journal is declared before the World because the World's own teardown still
// runs hooks that write to it.
TEST(Destruction, DisablesTheWholeTreeParentsFirstThenDestroysIt) {
  std::vector<std::string> journal;
  World world;
  HeadlessRuntime runtime(world);
  SceneObject& parent = world.CreateObject("parent");
  SceneObject& child = world.CreateObject("child", &parent);
  parent.AddComponent<HookRecorder>(journal, "parent", HookRecorder::WithoutSteps);
  child.AddComponent<HookRecorder>(journal, "child", HookRecorder::WithoutSteps);
  // This step gets the start-up hooks over with, so that after the clear the journal holds nothing
  // but the destruction.
  runtime.Step();
  journal.clear();

  world.Destroy(parent);
  // The mark reaches the children at once, before any step has run.
  EXPECT_TRUE(child.IsDestroying());
  runtime.Step();
  EXPECT_THAT(journal, ElementsAre("parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"));
  EXPECT_EQ(world.ObjectCount(), 0);
}

TEST(Destruction, WhatIsDestroyedAgainWithItsParentInTheSameFrameIsDestroyedOnce) {
  // The cases differ just in their calls to Destroy. Their lambdas capture nothing, which lets
  // them convert to this plain function pointer.
  struct Case {
    const char* what;
    void (*destroy)(World& world, SceneObject& parent, SceneObject& child);
  };
  const Case cases[] = {
      {"child, then its parent",
       [](World& world, SceneObject& parent, SceneObject& child) {
         world.Destroy(child);
         world.Destroy(parent);
       }},
      {"parent, then its child",
       [](World& world, SceneObject& parent, SceneObject& child) {
         world.Destroy(parent);
         world.Destroy(child);
       }},
      {"a child's component, then the parent",
       [](World& world, SceneObject& parent, SceneObject& child) {
         // The component is marked by itself first and then again as part of the tree, yet its
         // hooks must run once.
         world.Destroy(*child.GetComponent<HookRecorder>());
         world.Destroy(parent);
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    std::vector<std::string> journal;
    World world;
    HeadlessRuntime runtime(world);
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent);
    parent.AddComponent<HookRecorder>(journal, "parent", HookRecorder::WithoutSteps);
    child.AddComponent<HookRecorder>(journal, "child", HookRecorder::WithoutSteps);
    runtime.Step();
    journal.clear();

    test.destroy(world, parent, child);
    runtime.Step();
    // The same journal is expected of all three cases: the order follows the tree, parent first,
    // and not the order of the Destroy calls.
    EXPECT_THAT(journal, ElementsAre("parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"));
    EXPECT_EQ(world.ObjectCount(), 0);
  }
}

TEST(Destruction, RefEmptiesWhenItsTargetIsFreedAndNotBefore) {
  World world;
  HeadlessRuntime runtime(world);
  SceneObject& object = world.CreateObject();
  struct Marker : Component {};
  Ref<SceneObject> objectRef(object);
  Ref<Marker> componentRef(object.AddComponent<Marker>());
  world.Destroy(object);
  // A marked object is still there until the step, so references to it stay usable for the rest of
  // the frame.
  EXPECT_TRUE(objectRef.IsAlive());
  runtime.Step();
  EXPECT_FALSE(objectRef.IsAlive());
  EXPECT_EQ(componentRef.Get(), nullptr);
  EXPECT_EQ(objectRef, Ref<SceneObject>()) << "equality compares the objects, not the pointers once held";
  EXPECT_TRUE(componentRef == static_cast<Marker*>(nullptr));

  SceneObject& reused = world.CreateObject();  // may take the same memory and slot
  // The old reference must stay empty even if the new object sits where the old one was; comparing
  // addresses alone would bring it back to life.
  EXPECT_FALSE(objectRef.IsAlive());
  EXPECT_TRUE(Ref<SceneObject>(reused).IsAlive());
}

TEST(Destruction, DestroyingDuringUpdatesOnlyMarksAndTheFrameGoesOn) {
  struct Destroyer : Component {
    SceneObject* victim = nullptr;
    void Update() override {
      if (victim) world().Destroy(*victim);
      // Cleared so that a later Update does not reach for an object that has been freed by then.
      victim = nullptr;
    }
  };
  std::vector<std::string> journal;
  World world;
  HeadlessRuntime runtime(world);
  SceneObject& victim = world.CreateObject("victim");
  world.CreateObject("destroyer").AddComponent<Destroyer>().victim = &victim;
  victim.AddComponent<HookRecorder>(journal);
  runtime.Step();
  // The mark set during Update is carried out before the same Step returns, which leaves the
  // destroyer as the one object.
  EXPECT_EQ(world.ObjectCount(), 1);
  EXPECT_EQ(journal.back(), "OnDestroy");
}

TEST(Destruction, SingleComponentCanBeDestroyedAlone) {
  std::vector<std::string> journal;
  World world;
  HeadlessRuntime runtime(world);
  SceneObject& object = world.CreateObject();
  auto& recorder = object.AddComponent<HookRecorder>(journal);
  world.Destroy(recorder);
  runtime.Step();
  // The component is looked up afresh because the recorder reference no longer refers to a living
  // object after the step.
  EXPECT_EQ(object.GetComponent<HookRecorder>(), nullptr);
  EXPECT_EQ(journal.back(), "OnDestroy");
  EXPECT_EQ(world.ObjectCount(), 1);
}

TEST(Destruction, AnObjectStopsListeningToTriggersWithItsLastListener) {
  struct Listener : Component {
    void OnTriggerEnter(Collider& /*other*/) override {}
  };
  std::vector<std::string> journal;
  World world;
  HeadlessRuntime runtime(world);
  SceneObject& object = world.CreateObject();
  object.AddComponent<HookRecorder>(journal);
  EXPECT_FALSE(object.HasTriggerListeners()) << "a component without the hook does not listen";
  auto& first = object.AddComponent<Listener>();
  auto& second = object.AddComponent<Listener>();
  // Two listeners are needed to show that losing one does not switch the object off: it must go on
  // listening until the second is gone too.
  world.Destroy(first);
  runtime.Step();
  EXPECT_TRUE(object.HasTriggerListeners());
  world.Destroy(second);
  runtime.Step();
  EXPECT_FALSE(object.HasTriggerListeners());
}

TEST(Destruction, WorldTeardownRunsDestroyHooksOfEveryObject) {
  std::vector<std::string> journal;
  {
    // The inner scope ends the World while the journal lives on to be read. No Step runs here, so
    // the teardown alone has to bring about the disable and destroy hooks.
    World world;
    world.CreateObject().AddComponent<HookRecorder>(journal, "a");
    world.CreateObject().AddComponent<HookRecorder>(journal, "b");
  }
  // Teardown also goes in two passes: both objects are disabled before the first is destroyed,
  // even though neither is the other's parent.
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.OnDisable", "b.OnDisable",
                                   "a.OnDestroy", "b.OnDestroy"));
}

}  // namespace
}  // namespace engine
