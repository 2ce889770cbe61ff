// Voices that wait for their clips to be made, then play on the device.
#include "engine/audio/clip_waiting_backend.h"

#include <chrono>
#include <utility>

namespace engine {

ClipWaitingBackend::ClipWaitingBackend(std::unique_ptr<IAudioBackend> device) : device_(std::move(device)) {}

ClipWaitingBackend::~ClipWaitingBackend() {
  // No voice will play them now: a long clip such as a melody stops at its maker's next check.
  for (auto& [clip, made] : making_) clip->AbandonMaking();
  for (auto& [clip, made] : making_) made.wait();
}

void ClipWaitingBackend::StartMaking(const std::shared_ptr<const AudioClip>& clip) {
  if (making_.contains(clip.get())) return;
  // The clip is held until it is made; the library's own thread may make it first.
  making_.emplace(clip.get(), std::async(std::launch::async, [clip] { clip->MakeAgain(); }));
}

VoiceId ClipWaitingBackend::CreateVoice(std::shared_ptr<const AudioClip> clip) {
  HeldVoice voice;
  voice.clip = std::move(clip);
  if (Waits(voice.clip)) {
    StartMaking(voice.clip);
  } else {
    voice.device = device_->CreateVoice(voice.clip);
  }
  return voices_.Add(std::move(voice));
}

void ClipWaitingBackend::DestroyVoice(VoiceId id) {
  if (auto voice = voices_.Remove(id); voice && voice->device) device_->DestroyVoice(voice->device);
}

void ClipWaitingBackend::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
  HeldVoice* voice = voices_.Find(id);
  if (voice == nullptr) return;
  voice->clip = std::move(clip);
  voice->playRequested = false;
  if (!Waits(voice->clip)) {
    if (voice->device) {
      device_->SetClip(voice->device, voice->clip);
    } else {
      voice->HandTo(*device_);
    }
    return;
  }
  if (voice->device) device_->DestroyVoice(voice->device);
  voice->device = {};
  StartMaking(voice->clip);
}

void ClipWaitingBackend::Advance(double deltaSeconds) {
  if (!making_.empty()) {
    voices_.ForEach([this](HeldVoice& voice) {
      if (!voice.device && voice.clip != nullptr && !Waits(voice.clip)) voice.HandTo(*device_);
    });
    std::erase_if(making_, [](const auto& entry) {
      return entry.second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
  }
  device_->Advance(deltaSeconds);
}

}  // namespace engine
