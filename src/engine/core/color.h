// Linear RGBA colour with components in [0, 1], as materials, images and metal tints use it.
#pragma once

#include "engine/core/math.h"

namespace engine {

// Four floats, opaque white by default, whose arithmetic treats alpha like the other components
// and does not clamp, so results can leave [0, 1].
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // Compares the floats exactly, so two colours that differ only by rounding are unequal.
  friend constexpr bool operator==(const Color&, const Color&) = default;
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  // Alpha is scaled too: White() times 0.5 is half transparent as well as half as bright.
  constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  constexpr Color operator/(float k) const { return {r / k, g / k, b / k, a / k}; }

  Vec4 ToVec4() const { return {r, g, b, a}; }
};

namespace math {
// Component-wise interpolation, t clamped to [0, 1].
inline Color Lerp(const Color& from, const Color& to, float t) {
  // Keeps the result from running past either end: a t of 1.5 gives the same colour as 1.
  t = Clamp01(t);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}
}  // namespace math

}  // namespace engine
