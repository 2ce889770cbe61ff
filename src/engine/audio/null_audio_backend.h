// NullAudioBackend: sound switched off; voices play silently for their clip's length in game time.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/simulated_audio_backend.h"

#include <memory>
#include <utility>

namespace engine {

// Playing states follow the simulated backend's exactly, so a run does the same with sound off as
// with simulated sound: music restarts when its clip has ended, not every step, and the seeded random
// sequence that each restart draws from stays the same.
class NullAudioBackend final : public IAudioBackend {
 public:
  VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip) override { return timing_.CreateVoice(std::move(clip)); }
  void DestroyVoice(VoiceId voice) override { timing_.DestroyVoice(voice); }
  void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override {
    timing_.SetClip(voice, std::move(clip));
  }
  void SetVolume(VoiceId, float) override {}
  void SetLoop(VoiceId voice, bool loop) override { timing_.SetLoop(voice, loop); }
  void Play(VoiceId voice) override { timing_.Play(voice); }
  void Stop(VoiceId voice) override { timing_.Stop(voice); }
  bool IsPlaying(VoiceId voice) const override { return timing_.IsPlaying(voice); }
  void Advance(double deltaSeconds) override { timing_.Advance(deltaSeconds); }
  int VoiceCount() const override { return timing_.VoiceCount(); }

 private:
  // Nothing is heard, so only the timing of the simulated voices is used.
  SimulatedAudioBackend timing_;
};

}  // namespace engine
