// ClipWaitingBackend: a device's voices wait for clips still being made, without holding up a frame.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/held_voice.h"

#include <future>
#include <map>
#include <memory>

namespace engine {

// A device needs a clip's samples when a voice takes the clip; a clip made on demand would have the
// frame wait for its synthesis. Here such a voice keeps its volume, loop and play request while
// the clip is made on a thread of its own, and takes it on the first frame after: a sound played
// at launch starts a little late instead of stalling the first frame. Meanwhile it counts as
// playing. Made clips go to the device at once; so do clips whose samples the device still holds.
class ClipWaitingBackend final : public IAudioBackend {
 public:
  explicit ClipWaitingBackend(std::unique_ptr<IAudioBackend> device);
  // Abandons the clips being made (AudioClip::AbandonMaking) and waits for their makers to stop.
  ~ClipWaitingBackend() override;

  VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip) override;
  void DestroyVoice(VoiceId voice) override;
  void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
  void SetVolume(VoiceId voice, float volume) override { voices_.SetVolume(device_.get(), voice, volume); }
  void SetLoop(VoiceId voice, bool loop) override { voices_.SetLoop(device_.get(), voice, loop); }
  void Play(VoiceId voice) override { voices_.Play(device_.get(), voice); }
  void Stop(VoiceId voice) override { voices_.Stop(device_.get(), voice); }
  bool IsPlaying(VoiceId voice) const override { return voices_.IsPlaying(device_.get(), voice); }
  // Hands the clips made since the last frame to their voices, then advances the device.
  void Advance(double deltaSeconds) override;
  // The device holds its voices; a waiting voice takes its clip as it would, and the device holds it.
  void SetPaused(bool paused) override { device_->SetPaused(paused); }
  int VoiceCount() const override { return voices_.Count(); }
  bool HoldsSamplesOf(const AudioClip& clip) const override { return device_->HoldsSamplesOf(clip); }

 private:
  // A clip waits until it is made; one whose samples the device took and gave back is made again.
  bool Waits(const std::shared_ptr<const AudioClip>& clip) const {
    return clip != nullptr && !clip->HasSamples() && !device_->HoldsSamplesOf(*clip);
  }
  void StartMaking(const std::shared_ptr<const AudioClip>& clip);

  std::unique_ptr<IAudioBackend> device_;
  HeldVoices voices_{HeldVoices::Handover::EachVoice};    // handed to the device once its clip is made
  std::map<const AudioClip*, std::future<void>> making_;  // each clip once
};

}  // namespace engine
