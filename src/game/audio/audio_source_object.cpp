// Playback and busy state of one audio object.
#include "game/audio/audio_source_object.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_event.h"

namespace game {

// Plays one sound at a time on the scene object's audio source and keeps isBusy in step with it.
// PlaySound raises the flag and starts a random clip, FixedUpdate drops it once the source has
// fallen silent, and Stop drops it at once. The methods reach the source through Source(), which
// finds or adds it on first use, so none of them depends on Awake having run.
void AudioSourceObject::Awake() { Source(); }

engine::AudioSource* AudioSourceObject::Source() {
  // Also reached before Awake when the object was made inside another object's build.
  if (audioSource == nullptr) audioSource = GetComponent<engine::AudioSource>();
  if (audioSource == nullptr) audioSource = &sceneObject().AddComponent<engine::AudioSource>();
  return audioSource;
}

void AudioSourceObject::FixedUpdate() {
  engine::AudioSource& source = *Source();
  if (!source.IsPlaying()) isBusy = false;
  if (source.volume() != AudibleVolume()) source.SetVolume(AudibleVolume());
}

float AudioSourceObject::AudibleVolume() const {
  return soundEventSO != nullptr && !soundEventSO->playSound ? 0.0f : entryVolume_;
}

void AudioSourceObject::PlaySound(const SomeSound* someSound) {
  if (someSound == nullptr || someSound->audioClip.empty()) return;
  engine::AudioSource& source = *Source();
  if (IsLoopingSoundType(someSound->soundType)) source.SetLoop(true);
  isBusy = true;
  const int index = engine::Random::Range(0, static_cast<int>(someSound->audioClip.size()));
  source.SetClip(someSound->audioClip[static_cast<std::size_t>(index)]);
  // Stored before AudibleVolume() reads it; otherwise the clip would start at the previous entry's
  // volume.
  entryVolume_ = someSound->soundVolume;
  source.SetVolume(AudibleVolume());
  source.Play();
}

void AudioSourceObject::Stop() {
  engine::AudioSource& source = *Source();
  source.Stop();
  source.SetLoop(false);
  isBusy = false;
}

}  // namespace game
