// TemperatureProgressBarController: how far the basket has melted.
#pragma once

#include "engine/core/object.h"
#include "game/ui/base_progress_bar.h"

namespace game {

class ProgressbarFillUpdater;

class TemperatureProgressBarController : public BaseProgressBar {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Hidden: the fill goes back to 0.
  void OnDisable() override;

  // Fills to PercentageMelted / 100.
  void UpdateProgressbar() override;

  engine::Ref<ProgressbarFillUpdater> progressbarFillUpdater;
};

}  // namespace game
