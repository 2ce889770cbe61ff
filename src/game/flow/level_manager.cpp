// The stages of a level: their order, timers, stars, and the views and sounds of each.
#include "game/flow/level_manager.h"

#include <tuple>

#include "engine/core/reference_check.h"
#include "engine/core/trace.h"
#include "game/camera/camera_controller.h"
#include "game/flow/game_manager.h"
#include "game/items/conveyor_items_generator.h"
#include "game/items/pool_controller.h"
#include "game/score/current_player_score.h"
#include "game/shared/all_time_object_reference.h"
#include "game/shared/current_level_info.h"
#include "game/shared/current_single_scripts_container.h"
#include "game/ui/progress_bar_controller.h"
#include "game/ui/ui_controller.h"

namespace game {

void LevelManager::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("conveyorItemsGenerator", conveyorItemsGenerator);
  check.Require("poolController", poolController);
  check.Require("currentSingleScriptsContainer", currentSingleScriptsContainer);
  check.Require("allTimeObjectReference", allTimeObjectReference);
  check.Require("currentLevelInfo", currentLevelInfo);
  check.Require("currentPlayerScore", currentPlayerScore);
}

void LevelManager::Awake() {
  if (currentSingleScriptsContainer) currentSingleScriptsContainer->LevelManager = this;
  if (GameManager* manager = GameManager::Instance()) manager->OnStartLevel.Add(this, &LevelManager::StartCurrentLevel);
}

void LevelManager::OnDestroy() {
  if (GameManager* manager = GameManager::Instance()) {
    manager->OnStartLevel.Remove(this, &LevelManager::StartCurrentLevel);
  }
}

void LevelManager::StartCurrentLevel() {
  ReportStage("collecting");
  MoveCamera(CameraPositionState::Collect);
  if (poolController) poolController->CreatePool();
  if (conveyorItemsGenerator) conveyorItemsGenerator->FirstItemsInstantiate(ConveyorItemsGenerator::kFirstItemsCount);
}

void LevelManager::BasketIsFull() {
  if (UiController* ui = Ui()) ui->ActivateGoToMeltingButton(true);
}

void LevelManager::BasketIsNotFull() {
  if (UiController* ui = Ui()) ui->ActivateGoToMeltingButton(false);
}

void LevelManager::EnableMetalMelting() {
  if (currentPlayerScore && currentPlayerScore->FirstStage_IsOnPerfectZone()) {
    currentPlayerScore->InreaseStartsCount(PerfectGoalType::Weight);
  }
  ReportStage("melting");
  MoveCamera(CameraPositionState::Melt);
  if (UiController* ui = Ui()) ui->MetalMeltingView();
}

void LevelManager::StartMelting() {
  StopSequence(meltingCoroutine);
  meltingCoroutine = StartSequence(MeltingCoroutine());
}

void LevelManager::EndMelting() { StopSequence(meltingCoroutine); }

void LevelManager::MakeMelting() {
  if (!currentPlayerScore) return;
  const float melted = currentPlayerScore->PercentageMelted + kMeltingTick;
  currentPlayerScore->PercentageMelted = melted;
  currentPlayerScore->ItemsMeltingEffect(melted);
  if (UiController* ui = Ui(); ui && ui->progressBarController) ui->progressBarController->UpdateTemperaturePbStats();
  if (melted < 100.0f) return;
  StopSequence(meltingCoroutine);
  std::ignore = StartSequence(StartCastingAfterPause(kPauseBeforeStage));
}

engine::Sequence LevelManager::MeltingCoroutine() {
  while (currentPlayerScore && currentPlayerScore->PercentageMelted < 100.0f) {
    MakeMelting();
    co_await engine::Wait(kMeltingInterval);
  }
}

engine::Sequence LevelManager::StartCastingAfterPause(float time) {
  co_await engine::Wait(time);
  EnableMetalCasting();
}

void LevelManager::EnableMetalCasting() {
  StopSound(SoundType::Fire);
  if (currentPlayerScore) currentPlayerScore->DisableAllItemsInBusket();
  ReportStage("casting");
  MoveCamera(CameraPositionState::Casting);
  if (UiController* ui = Ui()) ui->MetalCastingView();
}

void LevelManager::MakePourFromBasket() {
  if (pourCompleted_) return;  // one completed pour per level
  PlaySound(SoundType::Transfusion);
  pouredThisPress_ = false;
  if (!pourTimeCoroutine.IsRunning()) pourTimeCoroutine = StartSequence(PourTimerCoroutine());
}

engine::Sequence LevelManager::PourTimerCoroutine() {
  for (;;) {
    co_await engine::Wait(pourInterval);
    if (!currentPlayerScore || !currentLevelInfo || !currentLevelInfo->LevelInfo) continue;
    currentPlayerScore->ContainerPourPercentage += currentLevelInfo->LevelInfo->pourForOneSecond * pourInterval;
    pouredThisPress_ = true;
    const float remaining = 100.0f - currentPlayerScore->ContainerPourPercentage;
    if (remaining <= 0.0f) StopPourFromBasket();
    if (UiController* ui = Ui(); ui && ui->progressBarController) ui->progressBarController->UpdatePourPbStats();
  }
}

void LevelManager::StopPourFromBasket() {
  StopSound(SoundType::Transfusion);
  if (!pourTimeCoroutine.IsRunning()) return;
  StopSequence(pourTimeCoroutine);
  if (!pouredThisPress_) return;
  pourCompleted_ = true;
  std::ignore = StartSequence(StartBoxOpeningAfterPause(kPauseBeforeStage));
}

engine::Sequence LevelManager::StartBoxOpeningAfterPause(float time) {
  co_await engine::Wait(time);
  EnableBoxOpening();
}

void LevelManager::EnableBoxOpening() {
  if (currentPlayerScore && currentPlayerScore->FillContainer_IsOnPerfectZone()) {
    currentPlayerScore->InreaseStartsCount(PerfectGoalType::Pour);
  }
  ReportStage("opening");
  MoveCamera(CameraPositionState::Opening);
  if (UiController* ui = Ui()) ui->BoxOpeningView();
}

void LevelManager::HummerShot() {
  UiController* ui = Ui();
  if (shotTaken_ || !ui || !ui->progressBarController || !currentPlayerScore) return;
  shotTaken_ = true;
  const float value = ui->progressBarController->GetValueFromHummerProgressBar();
  ui->progressBarController->DisableHummerShotProgressbarAfterPause(kHammerBarHidePause);
  if (currentPlayerScore->HummerShot_IsOnPerfectZone(value * 100.0f)) {
    currentPlayerScore->InreaseStartsCount(PerfectGoalType::Shot);
  }
}

UiController* LevelManager::Ui() const {
  return allTimeObjectReference ? allTimeObjectReference->UiController.Get() : nullptr;
}

void LevelManager::MoveCamera(CameraPositionState state) const {
  if (allTimeObjectReference && allTimeObjectReference->CameraController) {
    allTimeObjectReference->CameraController->ChangeCameraState(state);
  }
}

void LevelManager::PlaySound(SoundType soundType) {
  if (allTimeObjectReference && allTimeObjectReference->SoundPlayer) {
    std::ignore = StartSequence(allTimeObjectReference->SoundPlayer->PlaySound(soundType));
  }
}

void LevelManager::StopSound(SoundType soundType) const {
  if (allTimeObjectReference && allTimeObjectReference->SoundPlayer) {
    allTimeObjectReference->SoundPlayer->StopSound(soundType);
  }
}

void LevelManager::ReportStage(std::string_view stage) const {
  if (!engine::Trace::HasSinks()) return;
  const int level = currentLevelInfo && currentLevelInfo->LevelInfo ? currentLevelInfo->LevelInfo->index : 0;
  engine::Trace::Emit("stage", {{"level", level}, {"stage", stage}});
}

}  // namespace game
