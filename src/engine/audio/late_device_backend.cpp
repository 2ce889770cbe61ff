// Voices held until the sound device is open, then handed to it.
#include "engine/audio/late_device_backend.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/audio/null_audio_backend.h"

namespace engine {

LateDeviceBackend::LateDeviceBackend(std::future<std::unique_ptr<IAudioBackend>> device)
    : opening_(std::move(device)) {}

LateDeviceBackend::~LateDeviceBackend() {
  if (opening_.valid()) opening_.wait();
}

void LateDeviceBackend::TakeDevice() {
  device_ = opening_.get();
  if (device_ == nullptr) device_ = std::make_unique<NullAudioBackend>();
  if (paused_) device_->SetPaused(true);
  voices_.ForEach([this](Voice& voice) { voice.HandTo(*device_); });
}

VoiceId LateDeviceBackend::CreateVoice(std::shared_ptr<const AudioClip> clip) {
  Voice voice;
  if (device_) voice.device = device_->CreateVoice(clip);
  voice.clip = std::move(clip);
  return voices_.Add(std::move(voice));
}

void LateDeviceBackend::DestroyVoice(VoiceId id) {
  if (auto voice = voices_.Remove(id); voice && device_) device_->DestroyVoice(voice->device);
}

void LateDeviceBackend::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
  Voice* voice = voices_.Find(id);
  if (voice == nullptr) return;
  voice->playRequested = false;
  if (device_) device_->SetClip(voice->device, clip);
  voice->clip = std::move(clip);
}

void LateDeviceBackend::SetVolume(VoiceId id, float volume) {
  Voice* voice = voices_.Find(id);
  if (voice == nullptr) return;
  voice->volume = std::clamp(volume, 0.0f, 1.0f);
  if (device_) device_->SetVolume(voice->device, voice->volume);
}

void LateDeviceBackend::SetLoop(VoiceId id, bool loop) {
  Voice* voice = voices_.Find(id);
  if (voice == nullptr) return;
  voice->loop = loop;
  if (device_) device_->SetLoop(voice->device, loop);
}

void LateDeviceBackend::Play(VoiceId id) {
  Voice* voice = voices_.Find(id);
  if (voice == nullptr) return;
  if (device_) {
    device_->Play(voice->device);
  } else {
    voice->playRequested = voice->clip != nullptr;
  }
}

void LateDeviceBackend::Stop(VoiceId id) {
  Voice* voice = voices_.Find(id);
  if (voice == nullptr) return;
  voice->playRequested = false;
  if (device_) device_->Stop(voice->device);
}

bool LateDeviceBackend::IsPlaying(VoiceId id) const {
  const Voice* voice = voices_.Find(id);
  if (voice == nullptr) return false;
  return device_ ? device_->IsPlaying(voice->device) : voice->playRequested;
}

void LateDeviceBackend::Advance(double deltaSeconds) {
  if (!device_ && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) TakeDevice();
  if (device_) device_->Advance(deltaSeconds);
}

void LateDeviceBackend::SetPaused(bool paused) {
  paused_ = paused;
  if (device_) device_->SetPaused(paused);
}

}  // namespace engine
