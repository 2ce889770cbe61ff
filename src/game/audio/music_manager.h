// MusicManager: keeps the background music going with random picks of the main melody's clips.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "game/audio/some_sound.h"

namespace game {

class SoundEvent;

class MusicManager : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Takes its own audio source (adding one if missing) and registers itself in soundEventSO.
  void Awake() override;
  // With playMusic off, stops the music; otherwise, when the source is silent, asks for the next clip.
  void FixedUpdate() override;

  // Plays a random clip of the entry at its volume; the source's loop flag is left as authored.
  void PlaySound(const SomeSound* someSound);

  SoundEvent* soundEventSO = nullptr;
  engine::AudioSource* audioSource = nullptr;
};

}  // namespace game
