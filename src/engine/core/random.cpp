// xoshiro256** with splitmix64 seeding: the same sequence for a seed on every platform.
#include "engine/core/random.h"

#include <fmt/format.h>

#include <random>

namespace engine {
namespace {

struct State {
  std::uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1ull};
  bool seeded = false;
};

State& GeneratorState() {
  static State state;
  return state;
}

// Advances the caller's x through the reference, which is how Seed gets a different word from each
// call.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must stay within 1 to 63, since a shift by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

// Zero padding fixes the width, so the text sorts in the same order as the Guid.
std::string Guid::ToString() const { return fmt::format("{:016x}{:016x}", high, low); }

void Random::Seed(std::uint64_t seed) {
  State& state = GeneratorState();
  for (auto& word : state.s) word = SplitMix(seed);
  state.seeded = true;
}

void Random::SeedFromEntropy() {
  std::random_device device;
  Seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

std::uint64_t Random::NextBits() {
  State& state = GeneratorState();
  // For a repeatable sequence, call Seed before the first draw.
  if (!state.seeded) SeedFromEntropy();
  auto& s = state.s;
  const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
  // Must be taken before s[1] changes below; reordering these steps alters every sequence.
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Widening first keeps b - a from overflowing int when the bounds lie far apart.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // limit is a multiple of span. For span 10 the remainder is 5, so the six highest values are
  // drawn again.
  std::uint64_t bits = NextBits();
  while (bits >= limit) bits = NextBits();
  return static_cast<int>(a + static_cast<std::int64_t>(bits % span));
}

// A float holds 24 bits exactly, so the largest result is 1 - 2^-24.
float Random::Value() { return static_cast<float>(NextBits() >> 40) / static_cast<float>(1ull << 24); }

float Random::Range(float a, float b) {
  // Dividing by 2^24 - 1 lets unit reach 1, and so b.
  const float unit = static_cast<float>(NextBits() >> 40) / static_cast<float>((1ull << 24) - 1);
  return a + (b - a) * unit;
}

Guid Random::NewGuid() {
  Guid guid;
  guid.high = NextBits();
  guid.low = NextBits();
  return guid;
}

}  // namespace engine
