// LoopMixer: mixes a looping song of voices a stretch at a time, straight into 16-bit samples.
#pragma once

#include "engine/audio/audio_clip.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace content {

// One voice as it plays: its samples in order, from its start.
class VoicePlayer {
 public:
  virtual ~VoicePlayer() = default;
  // Adds the next count samples × gain into out.
  virtual void MixNext(float* out, std::size_t count, float gain) = 0;
  // Passes over the next count samples.
  virtual void Skip(std::size_t count) = 0;
};

// A voice in the song: samples from its start, wrapping round the end of the loop to its start.
struct LoopVoice {
  std::size_t start = 0;
  std::size_t length = 0;
  float gain = 1.0f;
};

// Gives every sample the sum it would have if each voice were added whole into a float song, in the
// order of the list (tails wrapping round as often as they are long), without holding that song:
// only a stretch, and the voices sounding in it, are held at a time.
class LoopMixer {
 public:
  // Called as the mix reaches each voice, with where in the loop it begins sounding (0 for a tail
  // come round), in the order of those places, once per time round.
  using MakePlayer = std::function<std::unique_ptr<VoicePlayer>(std::size_t voice, std::size_t at)>;

  LoopMixer(std::size_t loopLength, std::vector<LoopVoice> voices, MakePlayer makePlayer);

  // The song as floats, a stretch at a time in order, up to `until` or a little past it:
  // stretch(from, samples, count). False when the clip being made was abandoned.
  using Stretch = std::function<void(std::size_t from, const float* samples, std::size_t count)>;
  bool Sweep(const Stretch& stretch, std::size_t until = SIZE_MAX) const;
  // The song scaled so that its largest magnitude is `peak` (a silent song stays silent), rounded to
  // 16 bits; empty when abandoned. The first sweep measures the peak and keeps the floats of the
  // song's second half in the room the 16-bit samples will take, so only the first half is mixed
  // twice.
  engine::AudioClip::Samples Pcm16(float peak) const;

  static constexpr std::size_t kStretch = 4096;

 private:
  // A voice's pass round the loop: lap 0 starts at its start, lap n at start − n × loop length.
  struct Pass {
    std::size_t voice;
    std::ptrdiff_t start;
  };

  std::size_t loopLength_;
  std::vector<LoopVoice> voices_;
  MakePlayer makePlayer_;
  std::vector<Pass> passes_;  // by start
};

}  // namespace content
