// The launch, the level loop and the teardown of the game manager.
#include "game/flow/game_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/flow/level_timer.h"
#include "game/flow/metrica.h"
#include "game/level/level_generator.h"
#include "game/level/level_infos_container.h"
#include "game/score/current_player_score.h"
#include "game/shared/all_time_object_reference.h"
#include "game/shared/current_level_info.h"
#include "game/shared/so_cleaner.h"
#include "game/ui/ui_controller.h"

namespace game {

// Drives the run as a loop: Start sets up the cleaner, system objects and camera, then
// StartNextLevel generates a level and requests its scene. The load's completion callback marks
// the level as running and fires OnStartLevel; EndLevel, called from outside, reports the result,
// requests the unload, fires OnLevelEnd and starts the next turn. NextLevel and the shared
// CurrentLevelInfo carry the state from one turn to the next. Scene operations finish later, so
// their callbacks hold a checked reference to the manager.
void GameManager::Start() {
  world().DontDestroyOnLoad(sceneObject());
  engine::Log::Info("qwer");
  asyncOperations.clear();
  instantiatedSystemPrefabsList.clear();
  if (SoCleaner* cleaner = InstanceCleaner()) {
    cleaner->RefreshAllCleaners();
    OnLevelEnd.Add(cleaner, &SoCleaner::ClearAllSo);
  }
  InstantiateSystemPrefabs();
  InstantiateCamera();
  StartNextLevel();
}

// The event fires while the cleaner is still subscribed, so ClearAllSo gets a last run. The
// cleaner is found through Instance(), which is why it is removed before the base class's own
// teardown.
void GameManager::OnDestroy() {
  if (OnLevelEnd.HasSubscribers()) OnLevelEnd.Fire();
  if (SoCleaner* cleaner = InstanceCleaner()) OnLevelEnd.Remove(cleaner, &SoCleaner::ClearAllSo);
  Singleton<GameManager>::OnDestroy();
  ClearSystemPrefabs();
}

// SetCurrentLevelInfo must come first, since the scene name is taken from the level it generates.
// NextLevel is raised last and from then on is one ahead of the current level: the first turn
// generates and reports level 1, then leaves NextLevel at 2.
void GameManager::StartNextLevel() {
  SetCurrentLevelInfo();
  if (currentLevelInfo && currentLevelInfo->LevelInfo) LoadLevel(currentLevelInfo->LevelInfo->name);
  if (levelTimer && clock) levelTimer->SetStartLevelTime(clock->Now());
  if (UiController* ui = RegisteredUi()) ui->StartLevel();
  Metrica::StartLevel(NextLevel);
  ++NextLevel;
}

void GameManager::SetCurrentLevelInfo() {
  if (!currentLevelInfo || !levelInfosContainer) return;
  currentLevelInfo->LevelInfo = levelInfosContainer->GenerateLevel(NextLevel);
  // Without a generated level or a generator, GeneratedItemsList keeps its previous contents.
  if (currentLevelInfo->LevelInfo && levelGenerator) {
    currentLevelInfo->GeneratedItemsList = levelGenerator->GenerateItems(*currentLevelInfo->LevelInfo);
  }
}

void GameManager::EndLevel() {
  // A level ends once: a second request (before the next level has started) does nothing.
  if (!levelRunning_) return;
  levelRunning_ = false;
  if (UiController* ui = RegisteredUi()) ui->EndGame();
  // NextLevel was already raised when this level started, so 2 here means that level 1 is ending.
  const std::string level = std::to_string(NextLevel - 1);
  const int time = levelTimer ? levelTimer->GetTimePassedFromStartLevel() : 0;
  const int progress = currentPlayerScore ? currentPlayerScore->Progress() : 0;
  Metrica::EndLevel(level, "win", time, progress);
  // The scene name is read before OnLevelEnd lets its subscribers run and before StartNextLevel
  // replaces LevelInfo with the next level.
  if (currentLevelInfo && currentLevelInfo->LevelInfo) UnLoadLevel(currentLevelInfo->LevelInfo->name);
  OnLevelEnd.Fire();
  StartNextLevel();
}

void GameManager::LoadLevel(const std::string& _levelName) {
  engine::SceneOperationPtr operation = world().sceneManager().LoadSceneAsync(_levelName);
  if (!operation) {
    // A refused request is logged only when the scene does not exist. In either case levelName and
    // asyncOperations stay unchanged.
    if (!world().sceneManager().HasScene(_levelName)) LogMissingScene(_levelName);
    return;
  }
  asyncOperations.push_back(operation);
  operation->OnCompleted([self = engine::Ref<GameManager>(this)](engine::SceneOperation& done) {
    if (self) self->LevelWasLoaded(done);
  });
  levelName = _levelName;
}

void GameManager::LevelWasLoaded(engine::SceneOperation& operation) {
  // Set before the event, so that a subscriber which ends the level from within its handler is not
  // turned away by EndLevel.
  levelRunning_ = true;
  if (OnStartLevel.HasSubscribers()) OnStartLevel.Fire();
  // Matched by address, as the callback receives the operation itself and not the shared pointer
  // kept in the list.
  std::erase_if(asyncOperations, [&](const engine::SceneOperationPtr& pending) { return pending.get() == &operation; });
  engine::Log::Info("level was loaded");
}

void GameManager::UnLoadLevel(const std::string& _levelName) {
  engine::SceneOperationPtr operation = world().sceneManager().UnloadSceneAsync(_levelName);
  if (!operation) {
    LogMissingScene(_levelName);
    return;
  }
  operation->OnCompleted([self = engine::Ref<GameManager>(this)](engine::SceneOperation& done) {
    if (self) self->LevelWasUnloaded(done);
  });
  levelName = _levelName;
}

void GameManager::LevelWasUnloaded(engine::SceneOperation& /*operation*/) { engine::Log::Info("level was unloaded"); }

void GameManager::InstantiateSystemPrefabs() {
  for (const engine::ObjectTemplate& prefab : systemPrefabs) {
    if (prefab) instantiatedSystemPrefabsList.emplace_back(&world().Instantiate(prefab));
  }
}

void GameManager::InstantiateCamera() {
  if (!cameraObject) return;
  // The default-constructed rotation (all four components 0); the engine reads it as no rotation.
  const engine::Quat rotation(0.0f, 0.0f, 0.0f, 0.0f);
  // The camera joins the system prefabs' list, so ClearSystemPrefabs destroys it along with them.
  instantiatedSystemPrefabsList.emplace_back(
      &world().Instantiate(cameraObject, engine::Vec3(0.0f, 10.0f, 0.0f), rotation));
}

void GameManager::ClearSystemPrefabs() {
  for (const engine::Ref<engine::SceneObject>& object : instantiatedSystemPrefabsList) {
    // An object destroyed elsewhere in the meantime leaves an empty reference, which is skipped.
    if (object) world().Destroy(*object);
  }
  instantiatedSystemPrefabsList.clear();
}

UiController* GameManager::RegisteredUi() const {
  return allTimeObjectReference ? allTimeObjectReference->UiController.Get() : nullptr;
}

SoCleaner* GameManager::InstanceCleaner() const {
  GameManager* instance = Instance();
  return instance ? instance->soCleaner : nullptr;
}

void GameManager::LogMissingScene(const std::string& name) {
  engine::Log::Info("GameManager can't find the scene with name " + name + " ");
}

}  // namespace game
