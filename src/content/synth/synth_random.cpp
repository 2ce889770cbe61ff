// PCG32 (XSH RR) for the synthesiser.
#include "content/synth/synth_random.h"

namespace content {

// Makes repeatable random numbers from a 64-bit state that NextBits advances and that Value and
// the integer Range draw on. The constructor forces the increment odd, which the full period
// needs, and steps once before and once after mixing in the seed.
SynthRandom::SynthRandom(std::uint64_t seed) : increment_((seed << 1u) | 1u) {
  NextBits();
  state_ += 0x853C49E6748FEA9Bull ^ seed;
  NextBits();
}

std::uint32_t SynthRandom::NextBits() {
  const std::uint64_t old = state_;
  state_ = old * 6364136223846793005ull + increment_;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  // The mask keeps the left shift at 0 when rotation is 0; a shift by 32 would be undefined.
  return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

// A float holds 24 bits exactly, so the largest result stays just below 1 instead of rounding up
// to it.
float SynthRandom::Value() { return static_cast<float>(NextBits() >> 8) / static_cast<float>(1u << 24); }

int SynthRandom::Range(int a, int b) {
  if (b <= a) return a;
  const auto span = static_cast<std::uint32_t>(b - a);
  return a + static_cast<int>(NextBits() % span);
}

}  // namespace content
