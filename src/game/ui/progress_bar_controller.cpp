// The four bars through one controller.
#include "game/ui/progress_bar_controller.h"

#include <tuple>

#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "game/prize/hummer_shot_progress_bar.h"
#include "game/ui/base_progress_bar.h"

namespace game {

// Passes refreshes and visibility changes on to four separately referenced bars; a call for an
// absent bar does nothing. The Update methods go straight to the bar's own UpdateProgressbar,
// while the Enable methods share EnableBar, which switches the scene object the bar sits on. The
// hammer bar can also be hidden late, through a sequence run by this component.
void ProgressBarController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("weightProgressBar", weightProgressBar);
  check.Require("temperatureProgressBar", temperatureProgressBar);
  check.Require("progressBarPourController", progressBarPourController);
  check.Require("hummerShotProgressBar", hummerShotProgressBar);
}

void ProgressBarController::UpdateWeightPbStats() {
  if (weightProgressBar) weightProgressBar->UpdateProgressbar();
}

void ProgressBarController::UpdateTemperaturePbStats() {
  if (temperatureProgressBar) temperatureProgressBar->UpdateProgressbar();
}

void ProgressBarController::UpdatePourPbStats() {
  if (progressBarPourController) progressBarPourController->UpdateProgressbar();
}

float ProgressBarController::GetValueFromHummerProgressBar() {
  if (!hummerShotProgressBar) return 0.0f;
  // The bar is ended before its value is read, so the result is where it stopped and not a value
  // from mid-sweep.
  hummerShotProgressBar->EndProgressBar();
  return hummerShotProgressBar->ProgressBarValue();
}

void ProgressBarController::EnableWeightProgressBar(bool enable) { EnableBar(weightProgressBar.Get(), enable); }

void ProgressBarController::EnableTemperatureProgressbar(bool enable) {
  EnableBar(temperatureProgressBar.Get(), enable);
}

void ProgressBarController::EnablePourProgressbar(bool enable) { EnableBar(progressBarPourController.Get(), enable); }

void ProgressBarController::EnableHummerShotProgressbar(bool enable) { EnableBar(hummerShotProgressBar.Get(), enable); }

void ProgressBarController::DisableHummerShotProgressbarAfterPause(float pause) {
  // The handle is dropped, so nothing here can cancel the wait, and two calls run two independent
  // hides.
  std::ignore = StartSequence(DisableHummerCoroutine(pause));
}

engine::Sequence ProgressBarController::DisableHummerCoroutine(float pause) {
  co_await engine::Wait(pause);
  EnableHummerShotProgressbar(false);
}

void ProgressBarController::EnableBar(engine::Component* bar, bool enable) {
  if (bar == nullptr) return;
  engine::SceneObject& object = bar->sceneObject();
  // Activity in the hierarchy also depends on the parents: under an inactive parent, a request to
  // hide leaves the bar's own flag as it was.
  if (object.activeInHierarchy() != enable) object.SetActive(enable);
}

}  // namespace game
