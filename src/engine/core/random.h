// The one shared random generator of the engine: seedable, platform-independent sequences.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A random 128-bit identifier; ordered so that sorting by it shuffles.
struct Guid {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  auto operator<=>(const Guid&) const = default;
  std::string ToString() const;  // 32 lowercase hex digits
};

class Random {
 public:
  static void Seed(std::uint64_t seed);
  static void SeedFromEntropy();

  // Uniform integer in [a, b); returns a when b <= a.
  static int Range(int a, int b);
  // Uniform float in [a, b].
  static float Range(float a, float b);
  // Uniform float in [0, 1).
  static float Value();
  static Guid NewGuid();
  static std::uint64_t NextBits();
};

}  // namespace engine
