// ParticleRandom: a small seeded generator owned by each particle system, apart from the game's.
#pragma once

#include <cstdint>

namespace engine {

// SplitMix64: the same sequence on every platform, so a seeded effect always looks the same, and
// drawing from it never shifts the engine's shared Random that seeded game runs depend on.
class ParticleRandom {
 public:
  explicit ParticleRandom(std::uint64_t seed = 0) : state_(seed) {}

  void Seed(std::uint64_t seed) { state_ = seed; }

  std::uint64_t NextBits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  float Value() { return static_cast<float>(NextBits() >> 40) / static_cast<float>(1ull << 24); }
  // Uniform in [a, b).
  float Range(float a, float b) { return a + (b - a) * Value(); }

 private:
  std::uint64_t state_;
};

}  // namespace engine
