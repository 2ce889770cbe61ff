// HeldVoice, HeldVoices: what voices were asked for, kept until a backend can take them.
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_slots.h"

namespace engine {

struct HeldVoice {
  std::shared_ptr<const AudioClip> clip;
  VoiceId device;  // none until handed over
  float volume = 1.0f;
  bool loop = false;
  bool playRequested = false;

  // Creates the voice on `backend` as it stands, playing if that was asked for.
  void HandTo(IAudioBackend& backend);
};

// The voices of a backend that holds them for another, `device`. Each setting is kept and, once
// the voice is on the device, passed on; until then a voice asked to play counts as playing.
// `device` may be null while no voice is on it.
class HeldVoices {
 public:
  // All at once when the device opens (even a voice it could not make is then on it, and silent),
  // or each voice as its clip is made.
  enum class Handover { AllAtOnce, EachVoice };
  explicit HeldVoices(Handover handover) : handover_(handover) {}

  VoiceId Add(HeldVoice voice) { return slots_.Add(std::move(voice)); }
  std::optional<HeldVoice> Remove(VoiceId id) { return slots_.Remove(id); }
  HeldVoice* Find(VoiceId id) { return slots_.Find(id); }
  template <class F>
  void ForEach(F&& function) {
    slots_.ForEach(std::forward<F>(function));
  }
  int Count() const { return slots_.Count(); }

  void SetVolume(IAudioBackend* device, VoiceId id, float volume);
  void SetLoop(IAudioBackend* device, VoiceId id, bool loop);
  void Play(IAudioBackend* device, VoiceId id);
  void Stop(IAudioBackend* device, VoiceId id);
  bool IsPlaying(const IAudioBackend* device, VoiceId id) const;

 private:
  bool OnDevice(const HeldVoice& voice, const IAudioBackend* device) const {
    return handover_ == Handover::AllAtOnce ? device != nullptr : static_cast<bool>(voice.device);
  }

  Handover handover_;
  VoiceSlots<HeldVoice> slots_;
};

}  // namespace engine
