// ProgressBarSliderController: moves a scroll bar's value to a target over about 0.29 s.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/ui/scroll_bar.h"
#include "game/ui/i_clear_progress_bar_controller.h"

namespace game {

class ProgressBarSliderController : public engine::Component, public IClearProgressBarController {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // A hidden bar goes back to empty.
  void OnDisable() override { ResetProgressBar(); }

  // Restarts the move from the current value; a hidden bar ignores the request. value 0 to 1.
  void ChangeValue(float value);
  void ResetProgressBar() override;

  engine::Ref<engine::ScrollBar> scrollbar;
  engine::SequenceHandle fillCoroutine;

 private:
  void ClearFillCoroutine();
  engine::Sequence ChangeValueInterpolateCoroutine(float toValue);
};

}  // namespace game
