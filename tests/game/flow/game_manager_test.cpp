// The level loop: launch, level start and end, the analytics it sends, scene order and teardown.
#include "game/flow/game_manager.h"

#include <gmock/gmock.h>

#include "flow_fixture.h"
#include "game/flow/level_timer.h"

namespace game::testing {
namespace {

using ::testing::ElementsAre;

class GameManagerTest : public FlowWorld {};

TEST_F(GameManagerTest, LaunchLogsStartsLevelOneAndHandsItToTheLevelsStageController) {
  GameManager& manager = CreateGameManager();
  Step();
  EXPECT_EQ(log.Lines().front(), "qwer");
  EXPECT_THAT(AnalyticsSummary(), ElementsAre("level_start 1"));
  EXPECT_EQ(reporter.sendRequestCount(), 1);
  ASSERT_TRUE(currentLevelInfo.LevelInfo);
  EXPECT_EQ(currentLevelInfo.LevelInfo->index, 1);
  EXPECT_EQ(manager.levelName, "FirstLevel");
  // The load is still pending here, one step after launch; its entry is gone once the level has
  // started.
  EXPECT_EQ(manager.asyncOperations.size(), 1u);
  // The scene is built when the load is carried out; the start comes with its completion.
  EXPECT_TRUE(journal.empty());

  RunUntilStageControllers(1);
  EXPECT_THAT(journal, ElementsAre("level1 start"));
  EXPECT_TRUE(log.Contains("level was loaded"));
  EXPECT_TRUE(manager.asyncOperations.empty());
  // The manager's object sits in the scene that survives loads, so unloading a level does not take
  // the manager with it.
  EXPECT_EQ(manager.sceneObject().scene(), &world.sceneManager().dontDestroyOnLoadScene());
}

TEST_F(GameManagerTest, EndLevelReportsTheLevelAsTextAndStartsTheNextInTheSameCall) {
  GameManager& manager = CreateGameManager();
  RunUntilStageControllers(1);
  currentPlayerScore.StarsCount = 2;
  currentPlayerScore.PercentageMelted = 100.0f;

  manager.EndLevel();
  // Two stars of three give 2 * 100 / 3 = 66. The time is 0 because less than a second has passed,
  // and PercentageMelted does not show up in the event.
  EXPECT_THAT(AnalyticsSummary(), ElementsAre("level_start 1", "level_finish 1 win 0 66", "level_start 2"));
  // One send request for each of the three events.
  EXPECT_EQ(reporter.sendRequestCount(), 3);
  EXPECT_EQ(currentLevelInfo.LevelInfo->index, 2);
  // OnLevelEnd reset the score after the stars were read.
  EXPECT_EQ(currentPlayerScore.StarsCount, 0);
  EXPECT_EQ(currentPlayerScore.PercentageMelted, 0.0f);

  RunUntilStageControllers(2);
  EXPECT_TRUE(log.Contains("level was unloaded"));
  manager.EndLevel();
  // No stars were set for level 2, so its progress of 0 also shows that level 1's two stars did
  // not carry over.
  EXPECT_EQ(AnalyticsSummary()[3], "level_finish 2 win 0 0");
  EXPECT_EQ(AnalyticsSummary()[4], "level_start 3");
}

TEST_F(GameManagerTest, ProgressIsTheStarsShareOfThreeTruncated) {
  GameManager& manager = CreateGameManager();
  Step();
  const int stars[] = {0, 1, 2, 3};
  // One star is 33.3 and becomes 33; two are 66.7 and become 66, where rounding would give 67.
  const char* finishes[] = {"level_finish 1 win 0 0", "level_finish 2 win 0 33", "level_finish 3 win 0 66",
                            "level_finish 4 win 0 100"};
  for (int i = 0; i < 4; ++i) {
    // Pass i plays level i + 1 and must wait for its start, since EndLevel does nothing while the
    // scene is loading.
    RunUntilStageControllers(i + 1);
    // Dropping the earlier level_start makes the finish the first event in the summary.
    reporter.Clear();
    currentPlayerScore.StarsCount = stars[i];
    manager.EndLevel();
    EXPECT_EQ(AnalyticsSummary().front(), finishes[i]);
  }
}

TEST_F(GameManagerTest, ALevelPlayedFor59Point9SecondsReports59) {
  GameManager& manager = CreateGameManager();
  Step();  // the level starts inside this frame's physics step, at 0.02 s
  runtime.Steps(2995);
  // Confirms the step arithmetic the next check rests on: 2996 steps of 0.02 s, less the 0.02 s at
  // which the level started, are 59.9 s, cut to 59.
  ASSERT_EQ(world.clock().time, 2996 * engine::kFixedStepMicros);
  EXPECT_EQ(manager.levelTimer->GetTimePassedFromStartLevel(), 59);
  manager.EndLevel();
  EXPECT_EQ(AnalyticsSummary()[1], "level_finish 1 win 59 0");
  Step();
  // EndLevel restarted the timer for level 2, so one step later it reads 0 rather than 59.
  EXPECT_EQ(manager.levelTimer->GetTimePassedFromStartLevel(), 0);
}

TEST_F(GameManagerTest, OnlyTheNewLevelsStageControllerReceivesOnStartLevel) {
  GameManager& manager = CreateGameManager();
  RunUntilStageControllers(1);
  for (int level = 2; level <= 4; ++level) {
    manager.EndLevel();
    RunUntilStageControllers(level);
    // The unloaded level's controller has left and the new one has joined. A count that grew with
    // each level would mean old controllers still listen.
    EXPECT_EQ(manager.OnStartLevel.SubscriberCount(), 1);
  }
  EXPECT_THAT(journal, ElementsAre("level1 start", "level2 start", "level3 start", "level4 start"));
  EXPECT_EQ(world.sceneManager().LoadedSceneNames(), std::vector<std::string>{"FirstLevel"});
  // Four levels were loaded, and each of the first three was unloaded in favour of its successor.
  EXPECT_EQ(log.Count("level was unloaded"), 3);
}

TEST_F(GameManagerTest, ALevelEndsOnceAndOnlyAfterItStarted) {
  GameManager& manager = CreateGameManager();
  Step();
  manager.EndLevel();  // level 1's scene is still loading: nothing to end yet
  RunUntilStageControllers(1);
  EXPECT_THAT(AnalyticsSummary(), ElementsAre("level_start 1"));

  manager.EndLevel();
  manager.EndLevel();  // a second request for the same level, say from a repeated press
  RunUntilStageControllers(2);
  // Extra steps give a wrongly started third level time to show itself.
  Step(5);
  EXPECT_THAT(AnalyticsSummary(), ElementsAre("level_start 1", "level_finish 1 win 0 0", "level_start 2"));
  EXPECT_THAT(journal, ElementsAre("level1 start", "level2 start"));
  EXPECT_EQ(manager.OnStartLevel.SubscriberCount(), 1);
  EXPECT_EQ(world.sceneManager().LoadedSceneNames(), std::vector<std::string>{"FirstLevel"});
}

TEST_F(GameManagerTest, AMissingSceneIsLoggedAndTheLevelNeverBegins) {
  // Must be set before the first step, when the launch looks the scene up by this name.
  levelInfosContainer.levelBaseSettings.name = "Nowhere";
  GameManager& manager = CreateGameManager();
  Step(10);
  EXPECT_TRUE(log.Contains("GameManager can't find the scene with name Nowhere "));
  // level_start is sent even though the scene cannot be found.
  EXPECT_THAT(AnalyticsSummary(), ElementsAre("level_start 1"));
  EXPECT_TRUE(manager.asyncOperations.empty());
  EXPECT_TRUE(manager.levelName.empty());
  EXPECT_TRUE(journal.empty());

  manager.EndLevel();  // the level never began, so it cannot end
  EXPECT_THAT(AnalyticsSummary(), ElementsAre("level_start 1"));
  // Still one line: the refused EndLevel did not go on to try another load.
  EXPECT_EQ(log.Count("GameManager can't find the scene with name Nowhere "), 1);
}

TEST_F(GameManagerTest, ALoadCompletionMissingFromThePendingListStillStartsTheLevel) {
  GameManager& manager = CreateGameManager();
  Step();
  // Empties the list behind the manager's back, so the completion finds no entry to remove and
  // must still start the level.
  manager.asyncOperations.clear();
  RunUntilStageControllers(1);
  EXPECT_TRUE(log.Contains("level was loaded"));
}

TEST_F(GameManagerTest, SystemObjectsAndTheCameraAreInstantiatedInOrderAtLaunch) {
  GameManager& manager = CreateGameManager();
  std::vector<std::string> order;
  for (const char* name : {"UI", "Sound"}) {
    manager.systemPrefabs.push_back([name, &order](engine::SceneObject& root) {
      root.SetName(name);
      order.push_back(name);
    });
  }
  manager.cameraObject = [](engine::SceneObject& root) { root.SetName("Camera"); };
  Step();
  // Two system prefabs and then the camera, which shares the list and comes last.
  ASSERT_EQ(manager.instantiatedSystemPrefabsList.size(), 3u);
  EXPECT_THAT(order, ElementsAre("UI", "Sound"));
  EXPECT_EQ(manager.instantiatedSystemPrefabsList[0]->name(), "UI");
  EXPECT_EQ(manager.instantiatedSystemPrefabsList[1]->name(), "Sound");
  engine::SceneObject& camera = *manager.instantiatedSystemPrefabsList[2];
  EXPECT_EQ(camera.name(), "Camera");
  // The callback only sets a name, so this position and the identity rotation come from the
  // manager.
  EXPECT_EQ(camera.transform().position(), engine::Vec3(0.0f, 10.0f, 0.0f));
  EXPECT_EQ(camera.transform().rotation(), engine::math::kIdentity);
}

TEST_F(GameManagerTest, TeardownResetsTheScoreAndDestroysTheSystemObjectsButNotTheLevel) {
  GameManager& manager = CreateGameManager();
  manager.systemPrefabs.push_back([](engine::SceneObject& root) { root.SetName("UI"); });
  manager.cameraObject = [](engine::SceneObject& root) { root.SetName("Camera"); };
  RunUntilStageControllers(1);
  // Copied before the teardown because the list goes away with the manager. The copied references
  // then turn false if their objects were destroyed.
  const std::vector<engine::Ref<engine::SceneObject>> systemObjects = manager.instantiatedSystemPrefabsList;
  int levelEnds = 0;
  // Destroying the manager in mid-level must fire OnLevelEnd once, which is also what resets the
  // score.
  manager.OnLevelEnd.Add(this, [&levelEnds] { ++levelEnds; });
  currentPlayerScore.StarsCount = 3;
  currentPlayerScore.IsPerfectPour = true;

  world.Destroy(manager.sceneObject());
  Step();
  EXPECT_EQ(levelEnds, 1);
  EXPECT_EQ(currentPlayerScore.StarsCount, 0);
  EXPECT_FALSE(currentPlayerScore.IsPerfectPour);
  for (const auto& object : systemObjects) EXPECT_FALSE(object);
  EXPECT_EQ(GameManager::Instance(), nullptr);
  EXPECT_FALSE(GameManager::IsInitialized());
  // The level's scene is not owned by the manager and stays loaded.
  EXPECT_EQ(world.sceneManager().LoadedSceneNames(), std::vector<std::string>{"FirstLevel"});
}

TEST_F(GameManagerTest, ASecondGameManagerLogsTheSingletonLineAndLeavesTheFirstRegistered) {
  GameManager& first = CreateGameManager("First");
  // Registration happens on creation, before any step has run.
  EXPECT_EQ(GameManager::Instance(), &first);
  GameManager& second = CreateGameManager("Second");
  EXPECT_TRUE(log.Contains("There are object with type GameManager already created "));
  EXPECT_EQ(GameManager::Instance(), &first);
  EXPECT_TRUE(GameManager::IsInitialized());
  Step();
  // The newcomer is not destroyed; it still launches, with the first one's cleaner.
  EXPECT_TRUE(engine::Ref<GameManager>(&second));
  // Each manager logs "qwer" at its own launch, so two lines prove that both launched.
  EXPECT_EQ(log.Count("qwer"), 2);
  currentPlayerScore.StarsCount = 1;
  // Fires the second manager's own event, not the first's, to show that its launch hooked up the
  // score reset too.
  second.OnLevelEnd.Fire();
  EXPECT_EQ(currentPlayerScore.StarsCount, 0);
}

}  // namespace
}  // namespace game::testing
