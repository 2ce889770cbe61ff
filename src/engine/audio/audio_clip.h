// A mono sound in memory: float samples in [-1, 1] at a sample rate, with its exact length.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleRate() const { return sampleRate_; }
  std::int64_t sampleCount() const { return static_cast<std::int64_t>(samples_.size()); }

  // Seconds; 0 for an empty clip.
  float length() const;
  // The length rounded up to whole microseconds: the unit in which game time plays clips.
  std::int64_t lengthMicroseconds() const;

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_ = 44100;
};

}  // namespace engine
