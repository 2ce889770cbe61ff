// Coloured noise filters.
#include "content/synth/noise.h"

namespace content {

// Colours white noise with leaky running sums; each call draws one number from the caller's
// generator, so call order affects everything sharing it.
float PinkNoise::Next() {
  const float white = random_.Bipolar();
  b0_ = 0.99765f * b0_ + white * 0.0990460f;
  b1_ = 0.96300f * b1_ + white * 0.2965164f;
  b2_ = 0.57000f * b2_ + white * 1.0526913f;
  return (b0_ + b1_ + b2_ + white * 0.1848f) * 0.2f;
}

float BrownNoise::Next() {
  state_ = 0.98f * state_ + 0.14f * random_.Bipolar();
  return state_;
}

}  // namespace content
