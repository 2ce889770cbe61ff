// Held voices, and what they pass on to the backend that can now play them.
#include "engine/audio/held_voice.h"

#include <algorithm>

namespace engine {

// Keeps what each voice was asked for and passes it on once a device can take it. A setter writes
// the kept value first, then forwards it only when OnDevice says so; HandTo replays the kept
// values in one go, with volume and loop set before Play so that the sound starts with them.
void HeldVoice::HandTo(IAudioBackend& backend) {
  device = backend.CreateVoice(clip);
  backend.SetVolume(device, volume);
  backend.SetLoop(device, loop);
  if (playRequested) backend.Play(device);
  // The request is spent: from here the device answers for the voice.
  playRequested = false;
}

void HeldVoices::SetVolume(IAudioBackend* device, VoiceId id, float volume) {
  HeldVoice* voice = slots_.Find(id);
  if (voice == nullptr) return;
  voice->volume = std::clamp(volume, 0.0f, 1.0f);
  if (OnDevice(*voice, device)) device->SetVolume(voice->device, voice->volume);
}

void HeldVoices::SetLoop(IAudioBackend* device, VoiceId id, bool loop) {
  HeldVoice* voice = slots_.Find(id);
  if (voice == nullptr) return;
  voice->loop = loop;
  if (OnDevice(*voice, device)) device->SetLoop(voice->device, loop);
}

void HeldVoices::Play(IAudioBackend* device, VoiceId id) {
  HeldVoice* voice = slots_.Find(id);
  if (voice == nullptr) return;
  if (OnDevice(*voice, device)) {
    device->Play(voice->device);
  } else {
    // A voice without a clip has nothing to sound, so it does not count as playing while held.
    voice->playRequested = voice->clip != nullptr;
  }
}

void HeldVoices::Stop(IAudioBackend* device, VoiceId id) {
  HeldVoice* voice = slots_.Find(id);
  if (voice == nullptr) return;
  voice->playRequested = false;
  if (OnDevice(*voice, device)) device->Stop(voice->device);
}

bool HeldVoices::IsPlaying(const IAudioBackend* device, VoiceId id) const {
  const HeldVoice* voice = slots_.Find(id);
  if (voice == nullptr) return false;
  return OnDevice(*voice, device) ? device->IsPlaying(voice->device) : voice->playRequested;
}

}  // namespace engine
