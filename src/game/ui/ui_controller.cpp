// The stage views of the user interface.
#include "game/ui/ui_controller.h"

#include "engine/core/reference_check.h"
#include "game/prize/hummer_shot_panel.h"
#include "game/shared/all_time_object_reference.h"
#include "game/ui/game_ui_controller.h"
#include "game/ui/progress_bar_controller.h"
#include "game/ui/rating_panel_controller.h"
#include "game/ui/result_game_controller.h"

namespace game {

// Switches widgets in steps, each view hiding what the one before it showed. The views therefore
// rely on their order: StartLevel, MetalMeltingView, MetalCastingView, BoxOpeningView, OscarView,
// EndGame. Panels and buttons are switched through their scene objects, while the bars go through
// progressBarController. Absent widgets are skipped, so a partly wired scene still changes stage.
void UiController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("allTimeObjectReference", allTimeObjectReference);
  check.Require("draggablePanel", draggablePanel);
  check.Require("goToMeltingButton", goToMeltingButton);
  check.Require("castingPanel", castingPanel);
  check.Require("metalRatioProgress", metalRatioProgress);
  check.Require("resultGameController", resultGameController);
  check.Require("makeMeltButton", makeMeltButton);
  check.Require("ratingPanelController", ratingPanelController);
  check.Require("progressBarController", progressBarController);
  check.Require("hummerShotPanel", hummerShotPanel);
}

void UiController::OnEnable() {
  if (!allTimeObjectReference) return;
  // The same object fills both slots, replacing whatever was registered there before.
  allTimeObjectReference->UiController = this;
  allTimeObjectReference->BasketView = this;
}

// The casting, hammer and rating panels, the melt button and the temperature and pour bars are not
// touched here, so they must already be hidden, as the later views and EndGame leave them.
void UiController::StartLevel() {
  if (engine::SceneObject* result = ObjectOf(resultGameController)) result->SetActive(false);
  EnableGoToMeltingButton(true);
  // Pressing stays locked until a caller passes true to ActivateGoToMeltingButton.
  ActivateGoToMeltingButton(false);
  EnableMetalRatioProgress(true);
  if (metalRatioProgress) metalRatioProgress->Init();
  if (draggablePanel) draggablePanel->SetActive(true);
  if (progressBarController) {
    progressBarController->EnableWeightProgressBar(true);
    // BoxOpeningView shows this bar and no other view hides it, so a new level has to start by
    // doing so.
    progressBarController->EnableHummerShotProgressbar(false);
  }
}

void UiController::UpdateMetalProgressRatio() {
  if (metalRatioProgress) metalRatioProgress->PercentageOnUI();
}

void UiController::RefreshBasketBars() {
  UpdateMetalProgressRatio();
  if (progressBarController) progressBarController->UpdateWeightPbStats();
}

void UiController::MetalMeltingView() {
  EnableDraggablePanel(false);
  EnableGoToMeltingButton(false);
  EnableMetalRatioProgress(false);
  EnableMeltButton(true);
  if (progressBarController) {
    progressBarController->EnableWeightProgressBar(false);
    progressBarController->EnableTemperatureProgressbar(true);
  }
}

void UiController::MetalCastingView() {
  EnableCastingPanel(true);
  EnableMeltButton(false);
  if (progressBarController) {
    progressBarController->EnableTemperatureProgressbar(false);
    progressBarController->EnablePourProgressbar(true);
  }
}

void UiController::BoxOpeningView() {
  EnableCastingPanel(false);
  if (progressBarController) {
    progressBarController->EnablePourProgressbar(false);
    progressBarController->EnableHummerShotProgressbar(true);
  }
  EnableHummerShotPanel(true);
}

void UiController::OscarView() {
  EnableHummerShotPanel(false);
  // Activating the panel's object is what starts the stars, since RatingPanelController lights
  // them from its OnEnable.
  EnableRatingPanel(true);
}

void UiController::EndGame() {
  // OscarView hides this panel too; repeating it here lets EndGame follow BoxOpeningView directly.
  EnableHummerShotPanel(false);
  if (engine::SceneObject* result = ObjectOf(resultGameController)) result->SetActive(true);
  if (engine::SceneObject* rating = ObjectOf(ratingPanelController)) rating->SetActive(false);
}

void UiController::ActivateGoToMeltingButton(bool enable) {
  // Changes only whether the button can be pressed; EnableGoToMeltingButton controls whether it is
  // shown.
  if (goToMeltingButton && goToMeltingButton->interactable != enable) goToMeltingButton->interactable = enable;
}

void UiController::EnableMeltButton(bool enable) { Toggle(ObjectOf(makeMeltButton), enable); }

void UiController::EnableDraggablePanel(bool enable) { Toggle(draggablePanel.Get(), enable); }

void UiController::EnableGoToMeltingButton(bool enable) { Toggle(ObjectOf(goToMeltingButton), enable); }

void UiController::EnableCastingPanel(bool enable) { Toggle(castingPanel.Get(), enable); }

void UiController::EnableMetalRatioProgress(bool enable) { Toggle(ObjectOf(metalRatioProgress), enable); }

void UiController::EnableHummerShotPanel(bool enable) { Toggle(ObjectOf(hummerShotPanel), enable); }

void UiController::EnableRatingPanel(bool enable) { Toggle(ObjectOf(ratingPanelController), enable); }

void UiController::Toggle(engine::SceneObject* target, bool enable) {
  // Compares the object's own flag, not its activity in the hierarchy, so a change made under an
  // inactive parent is still recorded and shows once the parent is active.
  if (target && target->activeSelf() != enable) target->SetActive(enable);
}

}  // namespace game
