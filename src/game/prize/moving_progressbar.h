// MovingProgressbar: the hammer bar's marker, running back and forth along a scroll bar.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/ui/scroll_bar.h"

namespace game {

class CurrentLevelInfo;

// The marker's running position `pos` grows by moveSpeed x hummerShotSpeed bar lengths per second
// and shows folded into [0, 1], so it runs 0 -> 1 -> 0 endlessly. It is never reset: each level's
// sweep starts where the last one stopped.
class MovingProgressbar : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Takes the scroll bar's value as the running position, once.
  void Start() override;

  // (Re)starts the marker from its running position.
  void MoveSlider();
  // Stops the marker where it is; the scroll bar keeps the value.
  void StopSlider();
  float ProgressBarValue() const;

  engine::Ref<engine::ScrollBar> scrollbar;
  float moveSpeed = 1.0f;  // bar lengths per second
  float pos = 0.0f;
  bool isStoped = true;
  engine::SequenceHandle moveSliderCoroutine;
  CurrentLevelInfo* currentLevelInfo = nullptr;

 private:
  engine::Sequence MoveSliderCoroutine();
  void SliderMovement();
  void StopMoveSliderCoroutine();
};

}  // namespace game
