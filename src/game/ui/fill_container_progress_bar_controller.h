// FillContainerProgressBarController: how full the mould has been poured.
#pragma once

#include "engine/core/object.h"
#include "game/ui/base_progress_bar.h"

namespace game {

class ProgressBarSliderController;

class FillContainerProgressBarController : public BaseProgressBar {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Moves the scroll bar to ContainerPourPercentage / 100.
  void UpdateProgressbar() override;

  engine::Ref<ProgressBarSliderController> progressBarSliderController;
};

}  // namespace game
