// The sound manager's pool: reuse of free objects, growth by one when all are busy.
#include "game/audio/sound_manager.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_event.h"
#include "game/audio/sound_trace.h"

namespace game {

void SoundManager::Awake() {
  audioSource = GetComponent<engine::AudioSource>();
  if (audioSource == nullptr) audioSource = &sceneObject().AddComponent<engine::AudioSource>();
  if (soundEventSO != nullptr) soundEventSO->SetManager(*this);
}

void SoundManager::OnEnable() {
  if (soundEventSO != nullptr) soundEventSO->SomeSoundPlay(SoundType::MainMelody);
  for (int i = 0; i < deffaultAudioSourcesCount; ++i) AddAudioSource();
}

AudioSourceObject* SoundManager::AddAudioSource() {
  if (!audioSourcePrefab) {
    static bool said = false;
    if (!said) {
      said = true;
      engine::Log::Warning(
          "SoundManager has no audioSourcePrefab, so its pool stays empty and its sounds are skipped; author a "
          "template whose root carries an AudioSourceObject.");
    }
    return nullptr;
  }
  engine::SceneObject& object = world().Instantiate(audioSourcePrefab, audioParent.Get());
  auto* pooled = object.GetComponent<AudioSourceObject>();
  if (pooled == nullptr) {
    static bool said = false;
    if (!said) {
      said = true;
      engine::Log::Warning(
          "SoundManager's audioSourcePrefab has no AudioSourceObject on its root, so its sounds are skipped; add "
          "one to the template.");
    }
    world().Destroy(object);
    return nullptr;
  }
  audioSourceObjects.emplace_back(pooled);
  return pooled;
}

AudioSourceObject* SoundManager::GetFreeAudioSource() {
  for (const auto& pooled : audioSourceObjects) {
    AudioSourceObject* object = pooled.Get();
    if (object != nullptr && !object->isBusy) return object;
  }
  return AddAudioSource();
}

void SoundManager::PlaySound(const SomeSound* someSound) {
  AudioSourceObject* pooled = GetFreeAudioSource();
  if (someSound != nullptr) TraceSound(SoundAction::Play, someSound->soundType);
  if (pooled != nullptr) pooled->PlaySound(someSound);
}

}  // namespace game
