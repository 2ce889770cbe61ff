// OpenAlAudioBackend: voices as OpenAL Soft sources on the sound device, a silent stand-in, or a
// loopback device that tests render by hand.
#pragma once

#include "engine/audio/audio_backend.h"
#include "engine/audio/openal_stream.h"
#include "engine/audio/voice_slots.h"
#include "engine/core/log_once.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class OpenAlAudioBackend final : public IAudioBackend {
 public:
  // The default sound device. Without one it says so once in the log and goes on with a silent
  // device whose sources still play and stop in game time. Null only when OpenAL itself is unusable.
  static std::unique_ptr<OpenAlAudioBackend> Open();
  // A loopback device that plays only what Render asks for: exact samples for tests.
  static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int sampleRate);

  ~OpenAlAudioBackend() override;
  OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
  OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

  VoiceId CreateVoice(std::shared_ptr<const AudioClip> clip) override;
  void DestroyVoice(VoiceId voice) override;
  void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void Play(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  // The device plays in real time, and a device that went away (unplugged, its server gone) is
  // given up for the silent stand-in, said once; the stand-in mixes the frame's game time and drops it.
  void Advance(double deltaSeconds) override;
  // The sound device stops mixing and goes on where it was; the others follow game time anyway.
  void SetPaused(bool paused) override;
  int VoiceCount() const override { return voices_.Count(); }
  bool HoldsSamplesOf(const AudioClip& clip) const override {
    return buffers_.contains(&clip) || streams_.contains(&clip);
  }

  // True when there was no sound device, or it was lost, and the silent stand-in is in use.
  bool IsSilent() const { return mode_ == Mode::Silent; }
  // What tells whether the sound device is still there; by default OpenAL's ALC_CONNECTED where the
  // device offers ALC_EXT_disconnect. Tests put their own in to lose the device at a given moment.
  void SetConnectionProbe(std::function<bool()> probe) { connected_ = std::move(probe); }
  // Mixes the next frames of a loopback device into mono floats; empty on other devices.
  std::vector<float> Render(int frames);

 private:
  enum class Mode { Device, Silent, Loopback };

  struct Voice {
    unsigned source = 0;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool started = false;                  // played and not stopped since: a looping voice moves on playing
    std::unique_ptr<OpenAlStream> stream;  // for a long clip; none for one played from a whole buffer
  };
  struct Buffer {
    std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
    unsigned buffer = 0;
  };
  struct StreamedClip {
    std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
    std::shared_ptr<const AudioClip::Samples> samples;
  };

  // The device and context, kept out of the header so that only the .cpp sees <AL/...>.
  struct Handles;

  OpenAlAudioBackend(std::unique_ptr<Handles> handles, Mode mode, int sampleRate);
  static std::unique_ptr<OpenAlAudioBackend> OpenMixer(int sampleRate, Mode mode);

  void MakeCurrent() const;
  // Moves every voice from the lost device onto a silent stand-in; looping voices that were
  // playing go on, the others are over.
  void LeaveLostDevice();
  // Gives the voice's source its clip, volume and loop, heard without position or distance.
  void SetUpSource(Voice& voice);
  // Gives the source the clip: a short one as a whole buffer, a long one as a stream.
  void AttachClip(Voice& voice);
  // The OpenAL buffer of a clip, uploaded on first use; 0 for no clip or an empty one.
  unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
  // Long clips that can make their samples again (the tunes, one of which plays at a time) are
  // streamed: their samples are taken from the clip, shared by the voices that play it, and freed
  // once none does. Short clips stay in whole buffers, ready to play at once.
  static bool IsStreamed(const AudioClip& clip);
  std::shared_ptr<const AudioClip::Samples> StreamedSamplesOf(const std::shared_ptr<const AudioClip>& clip);
  void ReleaseIfUnused(const AudioClip* clip);
  void FeedStreams();
  // Mixes in pieces no longer than a stream's buffer, refilling the streams before each.
  void RenderInto(float* samples, int frames);

  std::unique_ptr<Handles> al_;
  Mode mode_;
  int sampleRate_;
  std::int64_t playedMicroseconds_ = 0;
  std::int64_t renderedFrames_ = 0;
  std::vector<float> scratch_;
  VoiceSlots<Voice> voices_;
  std::map<const AudioClip*, Buffer> buffers_;
  std::map<const AudioClip*, StreamedClip> streams_;
  std::function<bool()> connected_;  // empty: the device cannot tell
  LogOnce said_;                     // this device's own troubles; those of the machine are said once per process
};

}  // namespace engine
