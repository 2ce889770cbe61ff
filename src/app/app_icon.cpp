// DrawAppIcon: a rounded tile with a glow from below and an ingot seen from the front and above,
// each pixel averaged over a grid of samples so that the edges stay smooth at small sizes.
#include "app/app_icon.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// A band between two heights whose left and right edges run straight from bottom to top.
struct Trapezoid {
  float bottom, top;
  float bottomLeft, bottomRight;
  float topLeft, topRight;

  bool Contains(float x, float y) const {
    if (y < bottom || y > top) return false;
    const float t = (y - bottom) / (top - bottom);
    return x >= bottomLeft + (topLeft - bottomLeft) * t && x <= bottomRight + (topRight - bottomRight) * t;
  }
};

constexpr Trapezoid kIngotFront{0.26f, 0.48f, 0.14f, 0.86f, 0.22f, 0.78f};
constexpr Trapezoid kIngotTop{0.48f, 0.66f, 0.22f, 0.78f, 0.30f, 0.70f};
constexpr Trapezoid kGleam{0.53f, 0.58f, 0.34f, 0.56f, 0.36f, 0.52f};
constexpr float kCornerRadius = 0.2f;

bool InsideTile(float x, float y) {
  const float dx = std::max({kCornerRadius - x, x - (1.0f - kCornerRadius), 0.0f});
  const float dy = std::max({kCornerRadius - y, y - (1.0f - kCornerRadius), 0.0f});
  return dx * dx + dy * dy <= kCornerRadius * kCornerRadius;
}

// The colour at a point of the unit square, y up.
Rgba Sample(float x, float y) {
  if (!InsideTile(x, y)) return {};
  if (kGleam.Contains(x, y)) return {1.0f, 0.95f, 0.75f, 1.0f};
  if (kIngotTop.Contains(x, y)) return {0.98f, 0.80f, 0.36f, 1.0f};
  if (kIngotFront.Contains(x, y)) {
    const float shade = 0.75f + 0.25f * (y - kIngotFront.bottom) / (kIngotFront.top - kIngotFront.bottom);
    return {0.86f * shade, 0.58f * shade, 0.16f * shade, 1.0f};
  }
  // The furnace's glow rises from the bottom of the tile.
  const float glow = std::clamp(1.0f - y, 0.0f, 1.0f);
  return {0.35f + 0.55f * glow, 0.10f + 0.30f * glow, 0.06f + 0.04f * glow, 1.0f};
}

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

}  // namespace

engine::RgbaImage DrawAppIcon(int size) {
  constexpr int kSamples = 4;  // per pixel and axis
  engine::RgbaImage icon;
  icon.width = icon.height = std::max(size, 1);
  icon.pixels.resize(static_cast<std::size_t>(icon.width) * icon.height * 4);
  for (int py = 0; py < icon.height; ++py) {
    for (int px = 0; px < icon.width; ++px) {
      Rgba sum;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Rgba c =
              Sample((px + (sx + 0.5f) / kSamples) / icon.width, (py + (sy + 0.5f) / kSamples) / icon.height);
          sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
      }
      std::uint8_t* out = &icon.pixels[(static_cast<std::size_t>(py) * icon.width + px) * 4];
      const float coverage = sum.a / (kSamples * kSamples);
      const float unpremultiply = sum.a > 0.0f ? 1.0f / sum.a : 0.0f;
      out[0] = Byte(sum.r * unpremultiply);
      out[1] = Byte(sum.g * unpremultiply);
      out[2] = Byte(sum.b * unpremultiply);
      out[3] = Byte(coverage);
    }
  }
  return icon;
}

}  // namespace app
