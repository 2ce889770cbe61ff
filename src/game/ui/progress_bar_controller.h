// ProgressBarController: shows, hides and refreshes the weight, temperature, pour and hammer bars.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace game {

class BaseProgressBar;
class CurrentPlayerScore;
class HummerShotProgressBar;

class ProgressBarController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  void UpdateWeightPbStats();
  void UpdateTemperaturePbStats();
  void UpdatePourPbStats();
  // Stops the sweeping hammer bar and returns where it stopped, 0 to 1.
  float GetValueFromHummerProgressBar();

  // Each sets the bar's own flag only when its activity in the scene differs from `enable`.
  void EnableWeightProgressBar(bool enable);
  void EnableTemperatureProgressbar(bool enable);
  void EnablePourProgressbar(bool enable);
  void EnableHummerShotProgressbar(bool enable);
  // Hides the hammer bar `pause` seconds from now, whatever happens to it meanwhile.
  void DisableHummerShotProgressbarAfterPause(float pause);

  CurrentPlayerScore* currentPlayerScore = nullptr;  // authored, read by no code here
  engine::Ref<BaseProgressBar> weightProgressBar;
  engine::Ref<BaseProgressBar> temperatureProgressBar;
  engine::Ref<BaseProgressBar> progressBarPourController;
  engine::Ref<HummerShotProgressBar> hummerShotProgressBar;

 private:
  engine::Sequence DisableHummerCoroutine(float pause);
  static void EnableBar(engine::Component* bar, bool enable);
};

}  // namespace game
