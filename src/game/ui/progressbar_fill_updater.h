// ProgressbarFillUpdater: moves an image's fill amount to a target over 0.5 s of physics time.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/ui/image.h"
#include "game/ui/i_clear_progress_bar_controller.h"

namespace game {

class ProgressbarFillUpdater : public engine::Component, public IClearProgressBarController {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // A hidden bar goes back to empty.
  void OnDisable() override { ResetProgressBar(); }

  // Restarts the move from the current fill; a hidden bar ignores the request. value 0 to 1 (the
  // image limits what it shows to that range).
  void FillProgressBar(float value);
  void SetColor(const engine::Color& color);
  void ResetProgressBar() override;

  engine::Ref<engine::Image> image;
  engine::SequenceHandle fillProgressBarCoroutine;

 private:
  void ClearFillCoroutine();
  engine::Sequence FillProgressBarInterpolate(float toValue);
};

}  // namespace game
