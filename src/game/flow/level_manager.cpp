// The stages of a level: their order, timers, stars, and the views and sounds of each.
#include "game/flow/level_manager.h"

#include <tuple>

#include "engine/core/reference_check.h"
#include "engine/core/trace.h"
#include "game/camera/camera_controller.h"
#include "game/flow/game_manager.h"
#include "game/forge/bucket_controller.h"
#include "game/forge/fireplace_behavior.h"
#include "game/items/conveyor_items_generator.h"
#include "game/items/pool_controller.h"
#include "game/prize/container_controller.h"
#include "game/prize/hummer_controller.h"
#include "game/score/current_player_score.h"
#include "game/shared/all_time_object_reference.h"
#include "game/shared/current_level_info.h"
#include "game/shared/current_single_scripts_container.h"
#include "game/ui/progress_bar_controller.h"
#include "game/ui/ui_controller.h"

namespace game {

// Runs one level as a chain of stages: outside calls start melting, pouring and the blow, while
// timed sequences carry the chain between them and on to the end. Progress is kept in the shared
// CurrentPlayerScore; each melting or pouring tick updates it, then the bucket's lava and the
// progress bar. The chain begins with the GameManager's OnStartLevel and hands back through its
// EndLevel. Bucket, hammer and UI are looked up anew through shared containers at each use, and
// the result is tested because it may be null.
void LevelManager::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("conveyorItemsGenerator", conveyorItemsGenerator);
  check.Require("poolController", poolController);
  check.Require("currentSingleScriptsContainer", currentSingleScriptsContainer);
  check.Require("allTimeObjectReference", allTimeObjectReference);
  check.Require("currentLevelInfo", currentLevelInfo);
  check.Require("currentPlayerScore", currentPlayerScore);
  check.Require("fireplaceBehavior", fireplaceBehavior);
  check.Require("hummerController", hummerController);
  check.Require("containerController", containerController);
}

void LevelManager::Awake() {
  if (currentSingleScriptsContainer) currentSingleScriptsContainer->LevelManager = this;
  // The subscription is made only if a GameManager instance exists at this moment; nothing here
  // tries again later.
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
  if (fireplaceBehavior) fireplaceBehavior->sceneObject().SetActive(true);
}

// Stopping the previous loop first keeps a single one running, so repeated calls cannot add up to
// faster melting. Each restart ticks at once instead of waiting out the old interval.
void LevelManager::StartMelting() {
  StopSequence(meltingCoroutine);
  meltingCoroutine = StartSequence(MeltingCoroutine());
}

void LevelManager::EndMelting() { StopSequence(meltingCoroutine); }

// One tick: adds kMeltingTick to the stored percentage and passes the new total to the items, the
// bucket and the bar. From 90 it reaches 100, which ends the melting and schedules casting; from
// 80 it reaches 90 and returns early.
void LevelManager::MakeMelting() {
  if (!currentPlayerScore) return;
  if (fireplaceBehavior) fireplaceBehavior->EnableParticles();
  const float melted = currentPlayerScore->PercentageMelted + kMeltingTick;
  currentPlayerScore->PercentageMelted = melted;
  currentPlayerScore->ItemsMeltingEffect(melted);
  if (BucketController* bucket = Bucket()) bucket->ChangeLava(melted);
  if (UiController* ui = Ui(); ui && ui->progressBarController) ui->progressBarController->UpdateTemperaturePbStats();
  if (melted < 100.0f) return;
  // When the tick comes from MeltingCoroutine, that sequence is stopping itself here. Casting is
  // started as a separate sequence, so a later EndMelting does not cancel it.
  StopSequence(meltingCoroutine);
  std::ignore = StartSequence(StartCastingAfterPause(kPauseBeforeStage));
}

engine::Sequence LevelManager::MeltingCoroutine() {
  // The condition is tested before the first tick, so a press after 100 % ends at once and does
  // not schedule casting a second time.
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
  if (fireplaceBehavior) fireplaceBehavior->sceneObject().SetActive(false);
  if (containerController) containerController->sceneObject().SetActive(true);
  if (currentPlayerScore) currentPlayerScore->DisableAllItemsInBusket();
  ReportStage("casting");
  MoveCamera(CameraPositionState::Casting);
  if (UiController* ui = Ui()) ui->MetalCastingView();
}

void LevelManager::MakePourFromBasket() {
  if (pourCompleted_) return;  // one completed pour per level
  PlaySound(SoundType::Transfusion);
  if (BucketController* bucket = Bucket()) bucket->MakeRotateByPlayer();
  // Repeated calls while the control is held keep the running timer; a second one would double the
  // pour speed.
  if (!pourTimeCoroutine.IsRunning()) pourTimeCoroutine = StartSequence(PourTimerCoroutine());
}

engine::Sequence LevelManager::PourTimerCoroutine() {
  for (;;) {
    // The wait comes before the pouring, so a hold shorter than pourInterval adds nothing.
    co_await engine::Wait(pourInterval);
    if (!currentPlayerScore || !currentLevelInfo || !currentLevelInfo->LevelInfo) continue;
    // The level's speed is per second and is scaled to one tick: 25 per second x 0.2 s adds 5
    // points, so the container takes 20 ticks, or 4 s, to reach 100.
    currentPlayerScore->ContainerPourPercentage += currentLevelInfo->LevelInfo->pourForOneSecond * pourInterval;
    // The bucket shows what is left while the score counts what was poured: 30 poured leaves 70.
    // Melting passes its rising percentage to the same ChangeLava.
    const float remaining = 100.0f - currentPlayerScore->ContainerPourPercentage;
    // This stops the sequence that is executing, but the rest of the tick still runs, so the
    // bucket and the bar also receive the final values.
    if (remaining <= 0.0f) StopPourFromBasket();
    if (BucketController* bucket = Bucket()) bucket->ChangeLava(remaining);
    if (UiController* ui = Ui(); ui && ui->progressBarController) ui->progressBarController->UpdatePourPbStats();
  }
}

// Ends a pour, on release or when the bucket is empty. Sound and rotation stop in every case; only
// a call that finds the timer running can go on to the opening, so a stray release has no further
// effect.
void LevelManager::StopPourFromBasket() {
  StopSound(SoundType::Transfusion);
  BucketController* bucket = Bucket();
  if (bucket) bucket->StopRotateByPlayer();
  if (!pourTimeCoroutine.IsRunning()) return;
  StopSequence(pourTimeCoroutine);
  // If the bucket reports no rotation by the player, pourCompleted_ stays false and the control
  // can be pressed again. The percentage poured so far is kept.
  if (!bucket || !bucket->WasRotatedByPlayer()) return;
  // Set before the pause begins, so a press during that second cannot start another pour and
  // schedule a second opening.
  pourCompleted_ = true;
  std::ignore = StartSequence(StartBoxOpeningAfterPause(kPauseBeforeStage));
}

engine::Sequence LevelManager::StartBoxOpeningAfterPause(float time) {
  co_await engine::Wait(time);
  if (hummerController) hummerController->sceneObject().SetActive(true);
  EnableBoxOpening();
}

void LevelManager::EnableBoxOpening() {
  if (currentPlayerScore && currentPlayerScore->FillContainer_IsOnPerfectZone()) {
    currentPlayerScore->InreaseStartsCount(PerfectGoalType::Pour);
  }
  ReportStage("opening");
  MoveCamera(CameraPositionState::Opening);
  if (BucketController* bucket = Bucket()) bucket->sceneObject().SetActive(false);
  if (UiController* ui = Ui()) ui->BoxOpeningView();
}

void LevelManager::HummerShot() {
  UiController* ui = Ui();
  HummerController* hammer = Hammer();
  // Everything the blow needs is checked before shotTaken_ is set, so a press that finds something
  // missing does not use up the level's only shot.
  if (shotTaken_ || !ui || !ui->progressBarController || !currentPlayerScore || !hammer) return;
  shotTaken_ = true;
  const float value = ui->progressBarController->GetValueFromHummerProgressBar();
  ui->progressBarController->DisableHummerShotProgressbarAfterPause(kHammerBarHidePause);
  // Subscribed before either kick starts, so the report is caught even if it arrives during the
  // kick call.
  hammer->OnKickWasDone.Add(this, &LevelManager::AfterHummerShotEffect);
  // The zone check is given the bar's value times 100: a reading of 0.85 is tested as 85. The
  // result also selects the hard or the easy kick, but both lead to the same breaking.
  if (currentPlayerScore->HummerShot_IsOnPerfectZone(value * 100.0f)) {
    currentPlayerScore->InreaseStartsCount(PerfectGoalType::Shot);
    hammer->KickHard();
  } else {
    hammer->KickEasy();
  }
}

void LevelManager::AfterHummerShotEffect() {
  // One breaking per level, however often the hammer reports a kick.
  if (HummerController* hammer = Hammer()) hammer->OnKickWasDone.Remove(this, &LevelManager::AfterHummerShotEffect);
  ReportStage("breaking");
  std::ignore = StartSequence(BrokeCoroutine(kBreakPause));
  PlaySound(SoundType::Destruction);
}

// The first of three chained sequences. Their waits add up to 0.1 + 1 + 5 = 6.1 s from the
// reported kick to the end of the level.
engine::Sequence LevelManager::BrokeCoroutine(float pause) {
  co_await engine::Wait(pause);
  if (HummerController* hammer = Hammer()) hammer->DropHummer();
  if (containerController) containerController->BrokeContainer();
  std::ignore = StartSequence(OscarViewAfterPause(kPrizeViewPause));
}

engine::Sequence LevelManager::OscarViewAfterPause(float time) {
  co_await engine::Wait(time);
  EnableOscarViewing();
  PlaySound(SoundType::EndLevel);
}

void LevelManager::EnableOscarViewing() {
  ReportStage("prize");
  MoveCamera(CameraPositionState::OscarView);
  if (UiController* ui = Ui()) ui->OscarView();
  std::ignore = StartSequence(EndLevelAfterPause());
}

engine::Sequence LevelManager::EndLevelAfterPause() {
  co_await engine::Wait(kPrizeViewTime);
  // The game manager only requests the scene's unload in this call, so the sequence goes on to
  // stop the two sounds afterwards.
  EndLevel();
  StopSound(SoundType::EndLevel);
  StopSound(SoundType::Conveyor);
}

void LevelManager::EndLevel() {
  ReportStage("end");
  if (GameManager* manager = GameManager::Instance()) manager->EndLevel();
}

BucketController* LevelManager::Bucket() const {
  return currentSingleScriptsContainer ? currentSingleScriptsContainer->BucketController.Get() : nullptr;
}

HummerController* LevelManager::Hammer() const {
  return currentSingleScriptsContainer ? currentSingleScriptsContainer->HummerController.Get() : nullptr;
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
    // SoundPlayer's PlaySound returns a sequence, which has to be started on this component;
    // StopSound is a plain call.
    std::ignore = StartSequence(allTimeObjectReference->SoundPlayer->PlaySound(soundType));
  }
}

void LevelManager::StopSound(SoundType soundType) const {
  if (allTimeObjectReference && allTimeObjectReference->SoundPlayer) {
    allTimeObjectReference->SoundPlayer->StopSound(soundType);
  }
}

void LevelManager::ReportStage(std::string_view stage) const {
  // Without a listener the level look-up is skipped. With one, a stage reported while no level is
  // set carries index 0.
  if (!engine::Trace::HasSinks()) return;
  const int level = currentLevelInfo && currentLevelInfo->LevelInfo ? currentLevelInfo->LevelInfo->index : 0;
  engine::Trace::Emit("stage", {{"level", level}, {"stage", stage}});
}

}  // namespace game
