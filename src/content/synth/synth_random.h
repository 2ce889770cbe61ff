// SynthRandom: the synthesiser's own seeded generator, so sounds never draw from the game's one.
#pragma once

#include <cstdint>

namespace content {

// PCG32: small, fast and the same sequence for a seed on every platform.
class SynthRandom {
 public:
  explicit SynthRandom(std::uint64_t seed);

  std::uint32_t NextBits();
  // Uniform in [0, 1).
  float Value();
  // Uniform in [-1, 1): white noise.
  float Bipolar() { return Value() * 2.0f - 1.0f; }
  // Uniform in [a, b).
  float Range(float a, float b) { return a + (b - a) * Value(); }
  // Uniform integer in [a, b); a when b <= a.
  int Range(int a, int b);
  bool Chance(float probability) { return Value() < probability; }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t increment_ = 0;
};

}  // namespace content
