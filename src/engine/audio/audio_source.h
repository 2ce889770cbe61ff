// AudioSource: plays one clip at a time on its scene object, through the world's AudioSystem.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Stops what is playing.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  float volume() const { return volume_; }
  // Clamped to [0, 1]; also changes a sound that is playing.
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);

  // Starts the clip from its beginning, also when already playing. Without a clip, or while the
  // source is not active and enabled, nothing plays.
  void Play();
  void Stop();
  // False once a non-looping clip's length has passed (in game time with the simulated backend).
  bool IsPlaying() const;

  void OnDisable() override;
  void OnDestroy() override;

 private:
  IAudioBackend* Backend();
  // The voice for the current clip, created on first use; empty without an audio system.
  VoiceId Voice();

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  AudioSystem* system_ = nullptr;
  VoiceId voice_;
};

}  // namespace engine
