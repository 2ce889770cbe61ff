// The surface patterns' detail textures: repeatable, seamless where they repeat, and distinct.
#include "engine/render/surface_pattern.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

constexpr SurfacePattern kPatterns[] = {SurfacePattern::Grain, SurfacePattern::Rust, SurfacePattern::Brick,
                                        SurfacePattern::Wood};

// The largest step between neighbouring texels across the given column pair (or row pair).
int LargestStep(const Texture2D& texture, bool acrossTheSeam) {
  const std::vector<std::uint8_t>& bytes = texture.appliedBytes();
  const int size = texture.width();
  int largest = 0;
  for (int y = 0; y < size; ++y) {
    const int a = acrossTheSeam ? size - 1 : size / 2 - 1;
    const int b = acrossTheSeam ? 0 : size / 2;
    for (int channel = 0; channel < 3; ++channel) {
      largest = std::max(largest, std::abs(bytes[(y * size + a) * 4 + channel] - bytes[(y * size + b) * 4 + channel]));
    }
  }
  return largest;
}

TEST(SurfacePattern, EachPatternIsTheSameEveryTimeAndUnlikeTheOthers) {
  for (SurfacePattern pattern : kPatterns) {
    const auto first = MakePatternTexture(pattern, 64);
    EXPECT_EQ(first->appliedBytes(), MakePatternTexture(pattern, 64)->appliedBytes()) << static_cast<int>(pattern);
    for (SurfacePattern other : kPatterns) {
      if (other == pattern) continue;
      EXPECT_NE(first->appliedBytes(), MakePatternTexture(other, 64)->appliedBytes())
          << static_cast<int>(pattern) << " and " << static_cast<int>(other);
    }
  }
}

// A seam shows as a jump between the last column and the first that is bigger than anywhere else.
TEST(SurfacePattern, PatternsRepeatWithoutASeam) {
  for (SurfacePattern pattern : kPatterns) {
    const auto texture = MakePatternTexture(pattern, 64);
    EXPECT_LE(LargestStep(*texture, true), LargestStep(*texture, false) + 24) << static_cast<int>(pattern);
  }
}

TEST(SurfacePattern, RustTakesTheShineAwayWhereItLiesAndNoPatternChangesNothing) {
  const auto rust = MakePatternTexture(SurfacePattern::Rust, 64);
  int rusty = 0;  // little shine left
  int bare = 0;   // most of it kept
  const std::vector<std::uint8_t>& bytes = rust->appliedBytes();
  for (std::size_t alpha = 3; alpha < bytes.size(); alpha += 4) {
    if (bytes[alpha] < 64) ++rusty;
    if (bytes[alpha] > 192) ++bare;
  }
  EXPECT_GT(rusty, 64 * 64 / 10);
  EXPECT_GT(bare, 64 * 64 / 4);

  const auto none = MakePatternTexture(SurfacePattern::None);
  EXPECT_EQ(none->width(), 1);
  EXPECT_EQ(none->GetPixel(0, 0), Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f));
}

}  // namespace
}  // namespace engine
