// Envelope curves with closed-form segments, so that every note ends at exactly zero.
#include "content/synth/envelope.h"

#include "content/synth/sample_buffer.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Turns times in seconds into sample counts, then gives one level per Next call. Adsr follows
// LevelWhileHeld until the gate ends and eases down from the last held level, while Percussive
// multiplies its ring by a constant factor and fades it over this tail. Each object counts its own
// samples, so it serves a single note.
constexpr double kTailSeconds = 0.006;

// Eases from 1 at x = 0 to 0 at x = 1, fast at first like a natural decay.
float EaseOut(float x) { return (1.0f - x) * (1.0f - x); }

}  // namespace

// At least one sample per stage keeps the divisions by stage length off zero.
Adsr::Adsr(const AdsrShape& shape, float gateSeconds)
    : shape_(shape),
      attack_(std::max<std::size_t>(1, SamplesFor(shape.attack))),
      decay_(std::max<std::size_t>(1, SamplesFor(shape.decay))),
      gate_(std::max<std::size_t>(1, SamplesFor(gateSeconds))),
      end_(gate_ + std::max<std::size_t>(1, SamplesFor(shape.release))) {}

float Adsr::LevelWhileHeld(std::size_t index) const {
  if (index < attack_) return static_cast<float>(index) / attack_;
  const std::size_t intoDecay = index - attack_;
  if (intoDecay < decay_) {
    const float x = static_cast<float>(intoDecay) / decay_;
    // With sustain 0.7, halfway through the decay gives 0.7 + 0.3 * 0.25 = 0.775.
    return shape_.sustain + (1.0f - shape_.sustain) * EaseOut(x);
  }
  return shape_.sustain;
}

float Adsr::Next() {
  if (index_ >= end_) return 0.0f;
  const std::size_t index = index_++;
  if (index < gate_) {
    // Stored on every held sample, so a gate ending mid-attack or mid-decay releases without a
    // jump.
    releaseFrom_ = LevelWhileHeld(index);
    return releaseFrom_;
  }
  const float x = static_cast<float>(index - gate_) / static_cast<float>(end_ - gate_);
  return releaseFrom_ * EaseOut(x);
}

// end_ lies past attack_ and the tail is capped at what follows the attack, so the fade never
// reaches into the rise.
Percussive::Percussive(float attackSeconds, float ringSeconds, float lengthSeconds)
    : attack_(std::max<std::size_t>(1, SamplesFor(attackSeconds))),
      end_(std::max(attack_ + 1, SamplesFor(lengthSeconds))),
      tail_(std::min(SamplesFor(kTailSeconds), end_ - attack_)),
      ringFactor_(std::exp(-1.0f / (std::max(ringSeconds, 1e-4f) * kSampleRate))) {}

}  // namespace content
