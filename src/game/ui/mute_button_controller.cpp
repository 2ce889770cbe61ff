// Switching the run's music and sounds, and the icon that says which way they are.
#include "game/ui/mute_button_controller.h"

#include "engine/core/reference_check.h"
#include "game/audio/sound_event.h"

namespace game {

void MuteButtonController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("soundEvent", soundEvent);
  check.Require("icon", icon);
}

bool MuteButtonController::IsMuted() const {
  return soundEvent != nullptr && !soundEvent->playMusic && !soundEvent->playSound;
}

void MuteButtonController::ToggleMute() {
  if (soundEvent == nullptr) return;
  const bool sound = IsMuted();
  soundEvent->playMusic = sound;
  soundEvent->playSound = sound;
  ShowState();
}

void MuteButtonController::ShowState() {
  if (icon) icon->sprite = IsMuted() ? soundOffSprite : soundOnSprite;
}

}  // namespace game
