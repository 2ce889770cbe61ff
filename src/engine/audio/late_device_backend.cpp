// Voices held until the sound device is open, then handed to it.
#include "engine/audio/late_device_backend.h"

#include <chrono>
#include <utility>

#include "engine/audio/null_audio_backend.h"

namespace engine {

// Polls the future of a device without blocking and plays voices on it once it is there. Before
// that, calls change only the held voices; TakeDevice then hands over each one, and later calls
// reach the device too. Whether device_ is set decides between the two, since opening_ can be read
// just once.
LateDeviceBackend::LateDeviceBackend(std::future<std::unique_ptr<IAudioBackend>> device)
    : opening_(std::move(device)) {}

LateDeviceBackend::~LateDeviceBackend() {
  if (opening_.valid()) opening_.wait();
}

void LateDeviceBackend::TakeDevice() {
  device_ = opening_.get();
  if (device_ == nullptr) device_ = std::make_unique<NullAudioBackend>();
  // The pause comes first so that no voice starts sounding in a paused game.
  if (paused_) device_->SetPaused(true);
  voices_.ForEach([this](HeldVoice& voice) { voice.HandTo(*device_); });
}

VoiceId LateDeviceBackend::CreateVoice(std::shared_ptr<const AudioClip> clip) {
  HeldVoice voice;
  if (device_) voice.device = device_->CreateVoice(clip);
  voice.clip = std::move(clip);
  return voices_.Add(std::move(voice));
}

void LateDeviceBackend::DestroyVoice(VoiceId id) {
  if (auto voice = voices_.Remove(id); voice && device_) device_->DestroyVoice(voice->device);
}

void LateDeviceBackend::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
  HeldVoice* voice = voices_.Find(id);
  if (voice == nullptr) return;
  voice->playRequested = false;
  if (device_) device_->SetClip(voice->device, clip);
  voice->clip = std::move(clip);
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
