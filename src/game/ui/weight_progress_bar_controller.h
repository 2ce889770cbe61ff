// WeightProgressBarController: the basket's weight against the target, tinted once the basket is full.
#pragma once

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "game/ui/base_progress_bar.h"

namespace game {

class ProgressbarFillUpdater;

class WeightProgressBarController : public BaseProgressBar {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Hidden: icon back to badColor, fill back to 0.
  void OnDisable() override { ResetProgressBar(); }

  // goodColor at 100 % fullness or more, badColor below; then fills to fullness / 100.
  void UpdateProgressbar() override;

  engine::Ref<ProgressbarFillUpdater> progressbarFillUpdater;
  engine::Ref<engine::Image> icon;
  engine::Color goodColor;
  engine::Color badColor;

 private:
  void ChangeIconColor(const engine::Color& color);
  void ResetProgressBar();
};

}  // namespace game
