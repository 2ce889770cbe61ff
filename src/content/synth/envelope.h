// Amplitude envelopes: ADSR for held notes and a percussive strike-and-ring, both ending at zero.
#pragma once

#include <cstddef>

namespace content {

// Seconds, and the sustain level in [0, 1].
struct AdsrShape {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.7f;
  float release = 0.1f;
};

class Adsr {
 public:
  // The note is held for gateSeconds (the attack and decay may run past it), then released.
  Adsr(const AdsrShape& shape, float gateSeconds);

  float Next();
  // Samples from the note on until the release reaches zero.
  std::size_t Length() const { return end_; }

 private:
  float LevelWhileHeld(std::size_t index) const;

  AdsrShape shape_;
  std::size_t attack_;
  std::size_t decay_;
  std::size_t gate_;
  std::size_t end_;
  std::size_t index_ = 0;
  float releaseFrom_ = 0.0f;
};

// A linear attack, then an exponential ring that falls to 1/e every ringSeconds, cut smoothly to zero
// at lengthSeconds.
class Percussive {
 public:
  Percussive(float attackSeconds, float ringSeconds, float lengthSeconds);

  // Inline: it runs once per sample of every struck note.
  float Next() {
    if (index_ >= end_) return 0.0f;
    const std::size_t index = index_++;
    if (index < attack_) return static_cast<float>(index) / attack_;
    const float level = ring_;
    ring_ *= ringFactor_;
    const std::size_t left = end_ - index;
    return left <= tail_ ? level * static_cast<float>(left - 1) / tail_ : level;
  }
  std::size_t Length() const { return end_; }

 private:
  std::size_t attack_;
  std::size_t end_;
  std::size_t tail_;
  std::size_t index_ = 0;
  float ring_ = 1.0f;
  float ringFactor_;
};

}  // namespace content
