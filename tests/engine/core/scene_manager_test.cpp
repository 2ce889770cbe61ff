// Scenes: additive loading and unloading by name, completion on a later frame, request order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "engine/app/headless_runtime.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "hook_recorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::HookRecorder;

// Checks scene loading and unloading by name against a world that already holds the scene "Start".
// An asynchronous load creates its objects during the call when nothing is pending, but its
// operation is done only on a later frame; an unload removes its objects before it reports
// completion. The recorder in "Level" and the completion callbacks write to one journal, which
// makes their order visible. The journal is declared before the world so that it is destroyed
// after it.
struct SceneFixture : ::testing::Test {
  std::vector<std::string> journal;
  World world;
  HeadlessRuntime runtime{world};
  SceneManager& scenes = world.sceneManager();

  SceneFixture() {
    scenes.RegisterScene("Level", [this](World& w) {
      w.CreateObject("level root").AddComponent<HookRecorder>(journal, "level", HookRecorder::WithoutSteps);
    });
    scenes.RegisterScene("Start", [](World& w) { w.CreateObject("start root"); });
    scenes.LoadScene("Start");
  }

  std::vector<std::string> RootNames() const {
    std::vector<std::string> names;
    for (SceneObject* root : world.RootObjects()) names.push_back(root->name());
    return names;
  }
};

TEST_F(SceneFixture, LoadCreatesAndEnablesObjectsAtOnceAndCompletesOnALaterFrame) {
  auto operation = scenes.LoadSceneAsync("Level");
  ASSERT_NE(operation, nullptr);
  operation->OnCompleted([this](SceneOperation&) { journal.push_back("completed"); });
  // Awake and OnEnable are in the journal before any frame has run, while the operation is still
  // open.
  EXPECT_THAT(journal, ElementsAre("level.Awake", "level.OnEnable"));
  EXPECT_FALSE(operation->IsDone());
  runtime.Step();
  EXPECT_TRUE(operation->IsDone());
  // Completion comes after Start, so a callback can count on the scene's components having
  // started.
  EXPECT_THAT(journal, ElementsAre("level.Awake", "level.OnEnable", "level.Start", "completed"));
  EXPECT_EQ(world.RootObjects().back()->scene(), scenes.FindLoadedScene("Level"));
}

TEST_F(SceneFixture, LoadRequestedInsideAFrameCompletesOnTheNextFrame) {
  struct Loader : Component {
    SceneOperationPtr operation;
    void Update() override {
      // The guard keeps the request to one; without it each later Update would ask again and
      // replace the operation being watched.
      if (!operation) operation = world().sceneManager().LoadSceneAsync("Level");
    }
  };
  Loader& loader = world.CreateObject().AddComponent<Loader>();
  runtime.Step();
  // The request was made during this frame's Update, and the same frame must not complete it.
  EXPECT_FALSE(loader.operation->IsDone());
  runtime.Step();
  EXPECT_TRUE(loader.operation->IsDone());
}

TEST_F(SceneFixture, UnknownSceneNameGivesNoOperation) {
  EXPECT_EQ(scenes.LoadSceneAsync("Nowhere"), nullptr);
  // "Level" is registered but has not been loaded, and registration alone gives nothing to unload.
  EXPECT_EQ(scenes.UnloadSceneAsync("Level"), nullptr) << "not loaded";
}

TEST_F(SceneFixture, UnloadDestroysTheScenesObjectsOnly) {
  std::ignore = scenes.LoadSceneAsync("Level");
  runtime.Step();
  SceneObject& survivor = world.CreateObject("survivor");
  world.DontDestroyOnLoad(survivor);
  auto unload = scenes.UnloadSceneAsync("Level");
  ASSERT_NE(unload, nullptr);
  bool objectsGoneAtCompletion = false;
  // Evaluated inside the callback, so it proves that the level root is already gone by then,
  // leaving the start root and the survivor.
  unload->OnCompleted([&](SceneOperation&) { objectsGoneAtCompletion = RootNames().size() == 2; });
  EXPECT_FALSE(unload->IsDone());
  runtime.Step();
  EXPECT_TRUE(unload->IsDone());
  EXPECT_TRUE(objectsGoneAtCompletion);
  EXPECT_THAT(RootNames(), ElementsAre("start root", "survivor"));
  EXPECT_EQ(journal.back(), "level.OnDestroy");
  EXPECT_EQ(scenes.FindLoadedScene("Level"), nullptr);
}

TEST_F(SceneFixture, LoadRequestedAfterAnUnloadBuildsOnlyOnceTheUnloadCompleted) {
  std::ignore = scenes.LoadSceneAsync("Level");
  runtime.Step();
  journal.clear();
  auto unload = scenes.UnloadSceneAsync("Level");
  // The unload is still pending here, yet the load is accepted rather than refused as a duplicate;
  // its objects are built after the unload has completed.
  auto load = scenes.LoadSceneAsync("Level");
  // Both callbacks are registered before the next step, so neither completion can be missed.
  unload->OnCompleted([this](SceneOperation&) { journal.push_back("unloaded"); });
  load->OnCompleted([this](SceneOperation&) { journal.push_back("loaded"); });
  runtime.Steps(3);
  EXPECT_THAT(journal, ElementsAre("level.OnDisable", "level.OnDestroy", "unloaded", "level.Awake", "level.OnEnable",
                                   "level.Start", "loaded"));
  // "Level" comes after "Start" because it was loaded again.
  EXPECT_EQ(scenes.LoadedSceneNames(), (std::vector<std::string>{"Start", "Level"}));
}

TEST_F(SceneFixture, ASceneLoadedOrLoadingIsNotLoadedASecondTime) {
  LogCapture log;
  ASSERT_TRUE(scenes.LoadSceneAsync("Level"));
  EXPECT_FALSE(scenes.LoadSceneAsync("Level"));  // still loading
  runtime.Steps(2);
  EXPECT_FALSE(scenes.LoadSceneAsync("Level"));  // loaded
  // One line for each of the two refusals; the accepted load logs nothing.
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0], "the scene 'Level' is already loaded or loading; a second copy is not loaded");
  EXPECT_EQ(RootNames(), (std::vector<std::string>{"start root", "level root"}));
}

}  // namespace
}  // namespace engine
