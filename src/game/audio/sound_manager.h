// SoundManager: a growing pool of reusable playback objects for the sounds asked of the sound table.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/object_template.h"
#include "game/audio/audio_source_object.h"
#include "game/audio/some_sound.h"

namespace game {

class SoundEvent;

class SoundManager : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Takes its own audio source (adding one if missing) and registers itself in soundEventSO.
  void Awake() override;
  // Starts the main melody on the pool unless it already plays or the music is not this manager's
  // (see below), then adds deffaultAudioSourcesCount objects to the pool: at every enabling, so the
  // pool only grows.
  void OnEnable() override;
  // The main melody is this manager's only while music is on and no MusicManager is registered in
  // the table: otherwise its melody is held back, or stopped at the next step, and it starts at the
  // first step at which the music is this manager's again. So one melody sounds, and music off
  // silences it.
  void FixedUpdate() override;

  // Plays the entry (or nothing, for none) on a free pooled object.
  void PlaySound(const SomeSound* someSound);
  // The first pooled object that still exists and is not busy; a new one when all are busy.
  AudioSourceObject* GetFreeAudioSource();

  int deffaultAudioSourcesCount = 10;
  SoundEvent* soundEventSO = nullptr;
  engine::AudioSource* audioSource = nullptr;  // its own; plays nothing
  engine::ObjectTemplate audioSourcePrefab;
  std::vector<engine::Ref<AudioSourceObject>> audioSourceObjects;
  engine::Ref<engine::SceneObject> audioParent;

 private:
  // Instantiates one pooled object under audioParent; none when the template gives no
  // AudioSourceObject.
  AudioSourceObject* AddAudioSource();
  // The free pooled object the entry went to; none when the pool cannot grow.
  AudioSourceObject* PlayOnPool(const SomeSound* someSound);
  bool MusicIsMine() const;
  // The pooled object still busy with the melody this manager started; none otherwise.
  AudioSourceObject* Melody() const;
  bool MelodyPlays() const;
  void StartMelody();
  void StopMelody();

  engine::Ref<AudioSourceObject> melody_;  // the pooled object of the last melody started
  bool melodyHeldBack_ = false;            // held back or stopped by the rule above, until it allows
};

}  // namespace game
