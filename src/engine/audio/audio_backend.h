// IAudioBackend: the voices an audio source plays through, on a device, in game time or nowhere.
#pragma once

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <memory>

namespace engine {

// A generation-checked handle to one voice; a stale or empty handle is ignored by every call.
struct VoiceId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;

  // A new stopped voice for clip (which may be null: such a voice never plays), volume 1, no loop.
  virtual VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip) = 0;
  // Stops the voice and frees it.
  virtual void DestroyVoice(VoiceId voice) = 0;
  // Stops the voice and gives it another clip (or none).
  virtual void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
  // Linear gain, clamped to [0, 1]; takes effect at once, also while playing.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  // Starts from the beginning of the clip, also when already playing. Without a clip, nothing.
  virtual void Play(VoiceId voice) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // A non-looping voice stops by itself once its clip's length has passed.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Called once per frame with the frame's game time.
  virtual void Advance(double deltaSeconds) = 0;
  // Holds every voice where it is until resumed. Backends that play in game time need nothing:
  // a paused world advances them by no time.
  virtual void SetPaused(bool /*paused*/) {}
  // Voices alive now (created and not destroyed).
  virtual int VoiceCount() const = 0;
  // True when the backend keeps its own copy of the clip's samples, so the clip need not have them.
  virtual bool HoldsSamplesOf(const AudioClip& /*clip*/) const { return false; }
};

}  // namespace engine
