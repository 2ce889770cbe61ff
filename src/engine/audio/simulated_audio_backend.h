// SimulatedAudioBackend: voices that play in game time and make no sound, for headless runs and tests.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_slots.h"

#include <cstdint>
#include <memory>

namespace engine {

class SimulatedAudioBackend final : public IAudioBackend {
 public:
  VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip) override;
  void DestroyVoice(VoiceId voice) override;
  void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void Play(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  // Game time is counted in whole microseconds, so a clip stops after exactly its length.
  void Advance(double deltaSeconds) override;
  int VoiceCount() const override { return voices_.Count(); }

  // Where a playing voice is in its clip, in microseconds; 0 when stopped or unknown.
  std::int64_t PositionMicroseconds(VoiceId voice) const;
  float Volume(VoiceId voice) const;
  // Slots ever allocated, to show that voice memory stays bounded.
  int VoiceCapacity() const { return voices_.Capacity(); }

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool playing = false;
    std::int64_t position = 0;
  };

  VoiceSlots<Voice> voices_;
};

}  // namespace engine
