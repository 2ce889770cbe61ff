// LateDeviceBackend: voices that wait for a sound device still being opened, then play on it.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/held_voice.h"

#include <future>
#include <memory>

namespace engine {

// Opening the sound device takes a while, and the window need not wait for it. The device is
// opened elsewhere (a thread of its own) and taken at the first Advance after it is ready. Until
// then each voice keeps its clip, volume, loop and play request, and a voice asked to play counts
// as playing: a sound played at launch starts a little late instead of holding up the start.
class LateDeviceBackend final : public IAudioBackend {
 public:
  explicit LateDeviceBackend(std::future<std::unique_ptr<IAudioBackend>> device);
  // Waits for a device still being opened, then closes it.
  ~LateDeviceBackend() override;

  VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip) override;
  void DestroyVoice(VoiceId voice) override;
  void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
  void SetVolume(VoiceId voice, float volume) override { voices_.SetVolume(device_.get(), voice, volume); }
  void SetLoop(VoiceId voice, bool loop) override { voices_.SetLoop(device_.get(), voice, loop); }
  void Play(VoiceId voice) override { voices_.Play(device_.get(), voice); }
  void Stop(VoiceId voice) override { voices_.Stop(device_.get(), voice); }
  bool IsPlaying(VoiceId voice) const override { return voices_.IsPlaying(device_.get(), voice); }
  // Takes the device once it is open and gives it every voice as it stands, then advances it.
  void Advance(double deltaSeconds) override;
  void SetPaused(bool paused) override;
  int VoiceCount() const override { return voices_.Count(); }
  bool HoldsSamplesOf(const AudioClip& clip) const override { return device_ && device_->HoldsSamplesOf(clip); }

  // True once the device has been taken.
  bool HasDevice() const { return device_ != nullptr; }

 private:
  void TakeDevice();

  std::future<std::unique_ptr<IAudioBackend>> opening_;
  std::unique_ptr<IAudioBackend> device_;
  HeldVoices voices_{HeldVoices::Handover::AllAtOnce};  // handed to the device once it is taken
  bool paused_ = false;
};

}  // namespace engine
