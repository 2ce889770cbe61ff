// Background music: one clip after another while music is on.
#include "game/audio/music_manager.h"

#include "engine/core/random.h"
#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_event.h"
#include "game/audio/sound_trace.h"

namespace game {

// Keeps background music running by polling. When a fixed step finds the source silent, it asks
// soundEventSO for music, and the table looks up the entry and calls back into PlaySound here.
// Awake has to come first: it sets audioSource, which the other methods use unchecked, and
// registers this object as the target of that call.
void MusicManager::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("soundEventSO", soundEventSO);
}

void MusicManager::Awake() {
  audioSource = GetComponent<engine::AudioSource>();
  if (audioSource == nullptr) audioSource = &sceneObject().AddComponent<engine::AudioSource>();
  if (soundEventSO != nullptr) soundEventSO->SetMusicManager(*this);
}

void MusicManager::FixedUpdate() {
  if (soundEventSO == nullptr) return;
  if (!soundEventSO->playMusic) {
    // Traced only while the source still plays, so a long spell with music off gives one stop
    // event, not one per step.
    if (audioSource->IsPlaying()) TraceSound(SoundAction::Stop, SoundType::MainMelody);
    audioSource->Stop();
    return;
  }
  if (!audioSource->IsPlaying()) soundEventSO->PlayMusic();
}

void MusicManager::PlaySound(const SomeSound* someSound) {
  if (someSound == nullptr || someSound->audioClip.empty()) return;
  const int index = engine::Random::Range(0, static_cast<int>(someSound->audioClip.size()));
  audioSource->SetClip(someSound->audioClip[static_cast<std::size_t>(index)]);
  audioSource->SetVolume(someSound->soundVolume);
  audioSource->Play();
  TraceSound(SoundAction::Play, someSound->soundType);
}

}  // namespace game
