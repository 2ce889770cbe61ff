// ColorSpace: sRGB decoding and encoding and the filmic tone map, as the lit shader applies them.
//
// Authored colours (materials, lights given as colours, the UI) are sRGB. The lit shader lights in
// linear space and maps the result back to the screen with ToDisplay; these CPU twins let the
// renderer prepare uniforms and let tests predict what the screen shows.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

struct ColorSpace {
  // Values past 1 (light brighter than white) are taken as linear already.
  static float SrgbToLinear(float c) {
    if (c > 1.0f) return c;
    c = std::max(c, 0.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
  }
  static float LinearToSrgb(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
  }
  static Vec3 SrgbToLinear(const Color& c) { return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b)}; }

  // A filmic curve (a fit of the usual film response): a gentle toe, a straight middle and a
  // shoulder that rolls highlights off towards white instead of clipping them. Input is linear
  // light times the exposure; output is linear in [0, 1].
  static float Filmic(float x) {
    x = std::max(x, 0.0f);
    return std::clamp((x * (2.51f * x + 0.03f)) / (x * (2.43f * x + 0.59f) + 0.14f), 0.0f, 1.0f);
  }
  // Linear light to the sRGB value the screen shows.
  static Vec3 ToDisplay(const Vec3& linear, float exposure) {
    return {LinearToSrgb(Filmic(linear.x * exposure)), LinearToSrgb(Filmic(linear.y * exposure)),
            LinearToSrgb(Filmic(linear.z * exposure))};
  }
};

}  // namespace engine
