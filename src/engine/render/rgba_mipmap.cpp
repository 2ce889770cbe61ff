// Halving an RGBA8 image for its next mipmap level.
#include "engine/render/rgba_mipmap.h"

#include <algorithm>

namespace engine {

std::vector<std::uint8_t> HalveRgba(const std::vector<std::uint8_t>& rgba, int width, int height) {
  const int halfWidth = std::max(width / 2, 1);
  const int halfHeight = std::max(height / 2, 1);
  std::vector<std::uint8_t> half(static_cast<std::size_t>(halfWidth) * halfHeight * 4);
  // Source columns [x0, x1) of destination column x: two, or three for the last one of an odd side.
  const auto span = [](int to, int half, int full) {
    const int first = std::min(to * 2, full - 1);
    const int end = to == half - 1 ? full : std::min(first + 2, full);
    return std::pair{first, end};
  };
  for (int y = 0; y < halfHeight; ++y) {
    const auto [y0, y1] = span(y, halfHeight, height);
    for (int x = 0; x < halfWidth; ++x) {
      const auto [x0, x1] = span(x, halfWidth, width);
      const int count = (x1 - x0) * (y1 - y0);
      for (int channel = 0; channel < 4; ++channel) {
        int sum = 0;
        for (int sy = y0; sy < y1; ++sy) {
          for (int sx = x0; sx < x1; ++sx) sum += rgba[(static_cast<std::size_t>(sy) * width + sx) * 4 + channel];
        }
        half[(static_cast<std::size_t>(y) * halfWidth + x) * 4 + channel] =
            static_cast<std::uint8_t>((sum + count / 2) / count);
      }
    }
  }
  return half;
}

}  // namespace engine
