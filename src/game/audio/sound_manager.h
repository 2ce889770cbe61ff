// SoundManager: a growing pool of reusable playback objects for the sounds asked of the sound table.
#pragma once

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/audio/audio_source_object.h"
#include "game/audio/some_sound.h"

namespace game {

class SoundEvent;

class SoundManager : public engine::Component {
 public:
  // Takes its own audio source (adding one if missing) and registers itself in soundEventSO.
  void Awake() override;
  // Asks for the main melody, then adds deffaultAudioSourcesCount objects to the pool: at every
  // enabling, so the pool only grows.
  void OnEnable() override;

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
};

}  // namespace game
