// Lifecycle order, activation in the scene, and deferred wake-up inside templates.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/headless_runtime.h"
#include "engine/core/world.h"
#include "hook_recorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::HookRecorder;

// Checks which lifecycle hooks run, and when, by comparing a shared journal after each change to
// the scene. Adding a component to an active object runs Awake and OnEnable at once, while Start
// waits for the next step; inside a template the wake-up waits until the template body has
// returned. Each journal is declared before its world, so it is destroyed after it and the
// recorders' references stay valid.
TEST(Lifecycle, HooksRunInOrderWithStartBeforeTheFirstStepAndFrame) {
  std::vector<std::string> journal;
  World world;
  HeadlessRuntime runtime(world);
  SceneObject& object = world.CreateObject("probe");
  object.AddComponent<HookRecorder>(journal);
  EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable"));

  runtime.Steps(2);
  world.Destroy(object);
  EXPECT_EQ(journal.back(), "Update") << "destruction waits for the end of the frame";
  runtime.Step();
  EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "Start", "FixedUpdate", "Update", "FixedUpdate", "Update",
                                   "FixedUpdate", "Update", "OnDisable", "OnDestroy"));
}

TEST(Lifecycle, ParentToggleCallsDisableAndEnableOnlyWhereTheSceneStateChanges) {
  std::vector<std::string> journal;
  World world;
  SceneObject& parent = world.CreateObject("parent");
  SceneObject& child = world.CreateObject("child", &parent);
  SceneObject& sleeper = world.CreateObject("sleeper", &parent);
  child.AddComponent<HookRecorder>(journal, "child");
  sleeper.AddComponent<HookRecorder>(journal, "sleeper");
  // The sleeper's own flag is now off, so toggling the parent cannot change its state in the scene
  // and must add nothing to the journal.
  sleeper.SetActive(false);
  journal.clear();

  parent.SetActive(false);
  // The child's own flag stays on; only the combined state, which includes the parent, turns off.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
  EXPECT_FALSE(sleeper.activeInHierarchy());
  EXPECT_THAT(journal, ElementsAre("child.OnDisable", "child.OnEnable"));
}

TEST(Lifecycle, ObjectCreatedInactiveWakesOnFirstActivation) {
  std::vector<std::string> journal;
  World world;
  HeadlessRuntime runtime(world);
  SceneObject& object = world.Instantiate([&](SceneObject& root) {
    root.AddComponent<HookRecorder>(journal);
    // Deactivated before the template body returns, the root has not woken yet, so the journal
    // stays empty until the first activation.
    root.SetActive(false);
  });
  runtime.Step();
  EXPECT_TRUE(journal.empty());
  object.SetActive(true);
  runtime.Step();
  EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable", "Start", "FixedUpdate", "Update"));
}

TEST(Lifecycle, ComponentsLongInactiveStartOnceInTheOrderTheyWereAdded) {
  std::vector<std::string> journal;
  World world;
  HeadlessRuntime runtime(world);
  SceneObject& first = world.CreateObject("first");
  first.AddComponent<HookRecorder>(journal, "first", HookRecorder::WithoutSteps);
  first.SetActive(false);
  SceneObject& second = world.CreateObject("second");
  second.AddComponent<HookRecorder>(journal, "second", HookRecorder::WithoutSteps);
  second.SetActive(false);
  // The first two are held back by an inactive object, this one by its own enabled flag; both ways
  // must delay Start.
  auto& third = world.CreateObject("third").AddComponent<HookRecorder>(journal, "third", HookRecorder::WithoutSteps);
  third.SetEnabled(false);
  runtime.Steps(3);
  // Had Start run during the three idle steps, it would be cleared here and missing from the final
  // list.
  journal.clear();

  // Enabling in reverse order separates the two rules: OnEnable follows the order of these calls,
  // Start the order in which the components were added.
  third.SetEnabled(true);
  second.SetActive(true);
  first.SetActive(true);
  runtime.Step();
  // A second disable and enable repeats those two hooks but must not bring a second Start.
  third.SetEnabled(false);
  third.SetEnabled(true);
  runtime.Step();
  EXPECT_THAT(journal, ElementsAre("third.OnEnable", "second.OnEnable", "first.OnEnable", "first.Start", "second.Start",
                                   "third.Start", "third.OnDisable", "third.OnEnable"));
}

TEST(Lifecycle, TemplateFieldsAreSetBeforeAwake) {
  struct Configured : Component {
    int authored = 0;
    // Stays -1 if Awake never runs and would become 0 if Awake ran before the template set the
    // field.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = authored; }
  };
  World world;
  SceneObject& object = world.Instantiate([](SceneObject& root) {
    root.SetName("configured");
    root.AddComponent<Configured>().authored = 7;
  });
  EXPECT_EQ(object.name(), "configured");
  EXPECT_EQ(object.GetComponent<Configured>()->seenInAwake, 7);
}

TEST(Lifecycle, InstantiatePlacesTheRootInWorldSpaceUnderItsParent) {
  World world;
  SceneObject& parent = world.CreateObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  SceneObject& child = world.Instantiate([](SceneObject&) {}, {1, 2, 3}, Quat(1, 0, 0, 0), &parent);
  EXPECT_EQ(child.parent(), &parent);
  EXPECT_NEAR(child.transform().position().x, 1.0f, 1e-5f);
  // The given position is in world space, so under a parent at x = 10 the local x is 1 - 10 = -9.
  EXPECT_NEAR(child.transform().localPosition().x, -9.0f, 1e-5f);
}

TEST(Lifecycle, DisabledComponentSkipsStepsButKeepsItsObjectActive) {
  std::vector<std::string> journal;
  World world;
  HeadlessRuntime runtime(world);
  auto& recorder = world.CreateObject().AddComponent<HookRecorder>(journal);
  runtime.Step();
  journal.clear();
  recorder.SetEnabled(false);
  // The recorder notes steps, so a FixedUpdate or Update reaching it while disabled would show up
  // between the two expected entries.
  runtime.Step();
  recorder.SetEnabled(true);
  EXPECT_THAT(journal, ElementsAre("OnDisable", "OnEnable"));
}

}  // namespace
}  // namespace engine
