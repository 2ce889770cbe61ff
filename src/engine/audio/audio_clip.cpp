// Length arithmetic of audio clips.
#include "engine/audio/audio_clip.h"

#include <cassert>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
  assert(sampleRate > 0 && "an audio clip needs a positive sample rate");
}

float AudioClip::length() const { return static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_); }

std::int64_t AudioClip::lengthMicroseconds() const {
  const std::int64_t scaled = sampleCount() * 1'000'000;
  return (scaled + sampleRate_ - 1) / sampleRate_;
}

}  // namespace engine
