// Voice bookkeeping of audio sources: one voice per source, released with the component.
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace engine {

// Mirrors a component's clip, volume and loop to one backend voice that comes into being at the
// first Play. Until then the setters only store, and Voice() passes the stored values on when it
// creates the voice; afterwards they store and forward. The cached system_ is set before voice_
// can be, so a check of voice_ is enough to use it.
IAudioBackend* AudioSource::Backend() {
  if (system_ == nullptr) system_ = world().GetSystem<AudioSystem>();
  if (system_ == nullptr) {
    world().logOnce().Warning(
        "An AudioSource was used in a world without an AudioSystem, so it stays silent; add one with "
        "world.AddSystem<engine::AudioSystem>(backend) before playing sounds.");
    return nullptr;
  }
  return &system_->backend();
}

VoiceId AudioSource::Voice() {
  if (voice_) return voice_;
  IAudioBackend* backend = Backend();
  if (backend == nullptr) return {};
  voice_ = backend->CreateVoice(clip_);
  backend->SetVolume(voice_, volume_);
  backend->SetLoop(voice_, loop_);
  return voice_;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
  if (voice_) system_->backend().SetClip(voice_, clip_);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_) system_->backend().SetVolume(voice_, volume_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_) system_->backend().SetLoop(voice_, loop_);
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) return;
  // No voice comes back without an audio system or when the backend has none to give; voice_ then
  // stays empty and the next Play tries again.
  if (const VoiceId voice = Voice()) system_->backend().Play(voice);
}

void AudioSource::Stop() {
  if (voice_) system_->backend().Stop(voice_);
}

bool AudioSource::IsPlaying() const { return voice_ && system_->backend().IsPlaying(voice_); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (voice_) system_->backend().DestroyVoice(voice_);
  voice_ = {};
}

}  // namespace engine
