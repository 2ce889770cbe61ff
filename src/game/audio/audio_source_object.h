// AudioSourceObject: one playback object, busy from the start of a sound until its source falls silent.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "game/audio/some_sound.h"
#include "game/shared/sound_type.h"

namespace game {

class SoundEvent;

class AudioSourceObject : public engine::Component {
 public:
  // Takes the audio source of its scene object, adding one when the template has none.
  void Awake() override;
  // Clears isBusy at the first step at which the source is not playing; a looping one stays busy.
  // Follows the sound switch of soundEventSO: silent while sounds are off, back at the entry's volume
  // when they are on again.
  void FixedUpdate() override;

  // Plays one of the entry's clips, picked at random, at the entry's volume (silent while the
  // sound switch is off, so that the stage's timing stays the same); a looping type sets the
  // source's loop flag for good. An entry that is none or has no clips plays nothing.
  void PlaySound(const SomeSound* someSound);
  // Silences the playback and frees the object at once, its loop flag cleared so that a later
  // one-shot sound on it does not loop.
  void Stop();

  engine::AudioSource* audioSource = nullptr;
  SoundEvent* soundEventSO = nullptr;  // authored; none plays as if sounds were on
  bool isBusy = false;
  SoundType soundType = SoundType::MainMelody;  // the type it plays; set by the player that starts it

 private:
  engine::AudioSource* Source();
  float AudibleVolume() const;

  float entryVolume_ = 1.0f;  // the volume of the entry playing now
};

}  // namespace game
