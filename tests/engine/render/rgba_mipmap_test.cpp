// Halving an RGBA8 image for its next mipmap level: sizes, rounding, odd sides and channels.
#include "engine/render/rgba_mipmap.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// An image whose red channel holds `values` (row by row) over fixed green, blue and alpha, so that a
// mixed-up channel shows.
std::vector<std::uint8_t> Image(const std::vector<int>& values) {
  std::vector<std::uint8_t> rgba;
  for (int value : values) {
    rgba.insert(rgba.end(), {static_cast<std::uint8_t>(value), 7, 200, 255});
  }
  return rgba;
}

TEST(HalveRgba, EachTexelIsTheRoundedMeanOfTheBlockItCovers) {
  struct Case {
    const char* what;
    int width;
    int height;
    std::vector<int> texels;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"a quarter rounds down", 2, 2, {0, 0, 0, 1}, {0}},
      {"a half rounds up", 2, 2, {0, 0, 1, 1}, {1}},
      {"blocks side by side stay apart", 4, 2, {10, 20, 100, 100, 30, 40, 200, 0}, {25, 100}},
      {"rows stay in order", 2, 4, {0, 0, 0, 0, 8, 8, 8, 8}, {0, 8}},
      {"an odd side keeps its last column", 3, 1, {0, 0, 90}, {30}},
      {"an odd side keeps its last row", 2, 3, {0, 0, 0, 0, 60, 60}, {20}},
      {"a side of one stays one", 1, 4, {4, 8, 100, 200}, {6, 150}},
      {"one texel is itself", 1, 1, {77}, {77}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(HalveRgba(Image(test.texels), test.width, test.height), Image(test.expected)) << test.what;
  }
}

}  // namespace
}  // namespace engine
