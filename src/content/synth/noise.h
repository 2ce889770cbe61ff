// Noise colours from the synthesiser's own generator: white, pink and brown.
#pragma once

#include "content/synth/synth_random.h"

namespace content {

// Equal energy per octave (Kellet's economy filter), roughly in [-1, 1].
class PinkNoise {
 public:
  explicit PinkNoise(SynthRandom& random) : random_(random) {}
  float Next();

 private:
  SynthRandom& random_;
  float b0_ = 0.0f, b1_ = 0.0f, b2_ = 0.0f;
};

// Leaky integrated white noise: a deep rumble, roughly in [-1, 1].
class BrownNoise {
 public:
  explicit BrownNoise(SynthRandom& random) : random_(random) {}
  float Next();

 private:
  SynthRandom& random_;
  float state_ = 0.0f;
};

}  // namespace content
