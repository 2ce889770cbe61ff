// MuteButtonController: the corner control that switches music and sound effects off and on together.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace game {

class SoundEvent;

// The choice lives in the run's sound table, so it holds for every later level of the run.
class MuteButtonController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  void OnEnable() override { ShowState(); }

  // Muted when both music and sound effects are off.
  bool IsMuted() const;
  // Muted: music and sounds on again; otherwise both off. Bound to the control's click.
  void ToggleMute();

  SoundEvent* soundEvent = nullptr;
  engine::Ref<engine::Image> icon;  // shows soundOnSprite or soundOffSprite
  std::string soundOnSprite;
  std::string soundOffSprite;

 private:
  void ShowState();
};

}  // namespace game
