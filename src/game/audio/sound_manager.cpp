// The sound manager's pool: reuse of free objects, growth by one when all are busy.
#include "game/audio/sound_manager.h"

#include "engine/core/instantiate_with.h"
#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_event.h"
#include "game/audio/sound_trace.h"

namespace game {

// Serves sounds from a pool of playback objects and runs the main melody on the same pool while no
// MusicManager is registered. PlaySound and StartMelody both go through PlayOnPool, which takes
// the first idle object or grows the pool by one. FixedUpdate compares who owns the music with
// what is playing, and melodyHeldBack_ remembers a denied or stopped melody until it may start.
void SoundManager::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("soundEventSO", soundEventSO);
}

void SoundManager::Awake() {
  audioSource = GetComponent<engine::AudioSource>();
  if (audioSource == nullptr) audioSource = &sceneObject().AddComponent<engine::AudioSource>();
  if (soundEventSO != nullptr) soundEventSO->SetManager(*this);
}

void SoundManager::OnEnable() {
  if (!MelodyPlays()) {
    if (MusicIsMine()) {
      StartMelody();
    } else {
      melodyHeldBack_ = true;
    }
  }
  // A melody started above on an empty pool has already added one object, so the default count of
  // 10 then leaves 11.
  for (int i = 0; i < deffaultAudioSourcesCount; ++i) AddAudioSource();
}

void SoundManager::FixedUpdate() {
  if (MusicIsMine()) {
    // The flag limits this to one start: a melody that simply ran out is not restarted here.
    if (melodyHeldBack_) StartMelody();
  } else if (MelodyPlays()) {
    StopMelody();
    melodyHeldBack_ = true;
  }
}

bool SoundManager::MusicIsMine() const {
  return soundEventSO != nullptr && soundEventSO->playMusic && soundEventSO->musicManager() == nullptr;
}

AudioSourceObject* SoundManager::Melody() const {
  AudioSourceObject* melody = melody_.Get();
  // Pooled objects are reused, so the one remembered in melody_ may have finished and now be
  // playing another type; such an object no longer counts as the melody.
  if (melody == nullptr || melody->soundType != SoundType::MainMelody || !melody->isBusy) return nullptr;
  return melody;
}

bool SoundManager::MelodyPlays() const {
  const AudioSourceObject* melody = Melody();
  return melody != nullptr && melody->audioSource != nullptr && melody->audioSource->IsPlaying();
}

void SoundManager::StartMelody() {
  melodyHeldBack_ = false;
  // A melody object silenced by its parent's switching off is still busy with its loop flag set:
  // free it properly, or it would loop the next one-shot sound played on it.
  if (AudioSourceObject* stale = Melody()) stale->Stop();
  // soundEventSO is not null here, because both callers test MusicIsMine() first.
  melody_ = PlayOnPool(soundEventSO->Find(SoundType::MainMelody));
}

// Call it only while Melody() gives an object, as FixedUpdate ensures by testing MelodyPlays();
// the result is used without a null check.
void SoundManager::StopMelody() {
  TraceSound(SoundAction::Stop, SoundType::MainMelody);
  Melody()->Stop();
  melody_ = nullptr;
}

AudioSourceObject* SoundManager::AddAudioSource() {
  auto* pooled = engine::InstantiateWith<AudioSourceObject>(world(), audioSourcePrefab,
                                                            "SoundManager.audioSourcePrefab", audioParent.Get());
  if (pooled == nullptr) return nullptr;
  audioSourceObjects.emplace_back(pooled);
  return pooled;
}

AudioSourceObject* SoundManager::GetFreeAudioSource() {
  for (const auto& pooled : audioSourceObjects) {
    AudioSourceObject* object = pooled.Get();
    // Objects destroyed meanwhile are passed over, but their empty Refs stay in the list.
    if (object != nullptr && !object->isBusy) return object;
  }
  return AddAudioSource();
}

void SoundManager::PlaySound(const SomeSound* someSound) { PlayOnPool(someSound); }

AudioSourceObject* SoundManager::PlayOnPool(const SomeSound* someSound) {
  AudioSourceObject* pooled = GetFreeAudioSource();
  // Traced before the pool result is checked, so the event records the request even when no object
  // could be had.
  if (someSound != nullptr) TraceSound(SoundAction::Play, someSound->soundType);
  if (pooled == nullptr) return nullptr;
  if (someSound != nullptr) pooled->soundType = someSound->soundType;
  pooled->PlaySound(someSound);
  return pooled;
}

}  // namespace game
