// NullAudioBackend: sound switched off; voices exist but never play.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_slots.h"

#include <memory>

namespace engine {

class NullAudioBackend final : public IAudioBackend {
 public:
  VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip) override;
  void DestroyVoice(VoiceId voice) override { voices_.Remove(voice); }
  void SetClip(VoiceId, std::shared_ptr<const AudioClip>) override {}
  void SetVolume(VoiceId, float) override {}
  void SetLoop(VoiceId, bool) override {}
  void Play(VoiceId) override {}
  void Stop(VoiceId) override {}
  bool IsPlaying(VoiceId) const override { return false; }
  void Advance(double) override {}
  int VoiceCount() const override { return voices_.Count(); }

 private:
  // Only the handles are kept, so that stale ids stay distinguishable from live ones.
  struct Voice {};
  VoiceSlots<Voice> voices_;
};

}  // namespace engine
