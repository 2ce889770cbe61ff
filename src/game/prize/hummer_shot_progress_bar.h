// HummerShotProgressBar: the hammer bar's front; the marker sweeps while the bar is shown.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class MovingProgressbar;

class HummerShotProgressBar : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  void OnEnable() override { StartProgresBar(); }
  void OnDisable() override { EndProgressBar(); }

  // Stops the marker where it is.
  void EndProgressBar();
  // The marker's value, 0 to 1.
  float ProgressBarValue() const;

  engine::Ref<MovingProgressbar> movingProgressbar;

 private:
  void StartProgresBar();
};

}  // namespace game
