// GameManager: the one long-lived component; launches the run and drives the endless level loop.
#pragma once

#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "engine/core/object_template.h"
#include "engine/core/scene_manager.h"
#include "game/shared/singleton.h"
#include "platform/clock.h"

namespace game {

class AllTimeObjectReference;
class CurrentLevelInfo;
class CurrentPlayerScore;
class LevelGenerator;
class LevelInfosContainer;
class LevelTimer;
class SoCleaner;
class SoundController;
class SoundEvent;
class UiController;

// One turn per level: StartNextLevel (generate, request the additive load, restart the clock,
// collecting view, "level_start") -> load completes -> OnStartLevel -> the level's stage controller
// runs the stages -> EndLevel (end view, "level_finish", unload, OnLevelEnd) -> StartNextLevel.
// The engine carries out scene operations in request order, so the unload of a finished level has
// completed (its stage controller destroyed and unsubscribed) before the next level is built, and
// only the new level's stage controller receives OnStartLevel.
class GameManager : public Singleton<GameManager> {
 public:
  // Launch: survive scene changes, collect the cleaners, instantiate the system objects and the
  // camera, start level 1.
  void Start() override;
  // Fires OnLevelEnd once more, unsubscribes the cleaner and destroys the system objects and the
  // camera. A level scene still loaded is left alone.
  void OnDestroy() override;

  void StartNextLevel();
  // Called by the stage controller when the level is over; starts the next level in the same call.
  // Only a level whose scene has loaded ends, and only once.
  void EndLevel();
  void LoadLevel(const std::string& _levelName);
  void UnLoadLevel(const std::string& _levelName);

  std::string levelName;  // the scene of the last successful load or unload request
  std::vector<engine::ObjectTemplate> systemPrefabs;
  std::vector<engine::Ref<engine::SceneObject>> instantiatedSystemPrefabsList;
  std::vector<engine::SceneOperationPtr> asyncOperations;  // loads requested and not yet completed
  LevelInfosContainer* levelInfosContainer = nullptr;
  engine::Ref<LevelGenerator> levelGenerator;
  CurrentLevelInfo* currentLevelInfo = nullptr;
  CurrentPlayerScore* currentPlayerScore = nullptr;
  engine::Ref<LevelTimer> levelTimer;
  SoCleaner* soCleaner = nullptr;
  AllTimeObjectReference* allTimeObjectReference = nullptr;
  float pauseBetweenLevels = 0.0f;  // authored; the next level starts in the call that ends one
  engine::ObjectTemplate cameraObject;
  const platform::Clock* clock = nullptr;  // authored: the run's clock, for the level's start date
  engine::Callback<> OnStartLevel;         // a level scene has finished loading
  engine::Callback<> OnLevelEnd;           // a level has ended, after its unload was requested
  SoundEvent* soundEventSO = nullptr;      // authored, read by no code
  engine::Ref<SoundController> soundController;

 private:
  void SetCurrentLevelInfo();
  void LevelWasLoaded(engine::SceneOperation& operation);
  void LevelWasUnloaded(engine::SceneOperation& operation);
  void InstantiateSystemPrefabs();
  void InstantiateCamera();
  void ClearSystemPrefabs();
  UiController* RegisteredUi() const;
  // The cleaner of the registered instance, which every game manager uses.
  SoCleaner* InstanceCleaner() const;
  static void LogMissingScene(const std::string& name);

  int NextLevel = 1;           // the level that the next StartNextLevel generates
  bool levelRunning_ = false;  // the current level's scene has loaded and the level has not ended
};

}  // namespace game
