// The detail textures of the surface patterns, made from periodic value noise so that they tile.
#include "engine/render/surface_pattern.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Computes each texel of a pattern as a pure function of its place in the texture.
// MakePatternTexture walks the texel centres, PatternAt picks the function for the pattern, and
// that one mixes Noise and Fractal, which rest on Hash. Seeds are fixed numbers, so results
// repeat, and cell counts are whole numbers, so that opposite edges meet when the texture tiles.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

float Random01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
  // 24 bits fit a float exactly, so the result reaches both 0 and 1 and never passes them.
  return static_cast<float>(Hash(x, y, seed) & 0xffffffu) / static_cast<float>(0xffffff);
}

// Value noise with `cells` cells across the texture, wrapping at its edges; u, v in [0, 1).
float Noise(float u, float v, int cells, std::uint32_t seed) {
  const float x = u * cells;
  const float y = v * cells;
  const int x0 = static_cast<int>(std::floor(x));
  const int y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0;
  const float fy = y - y0;
  // Eases the blend so that its slope is 0 at the cell borders; a linear blend would show creases
  // along the grid.
  const float sx = fx * fx * (3.0f - 2.0f * fx);
  const float sy = fy * fy * (3.0f - 2.0f * fy);
  const auto at = [&](int i, int j) {
    // The second remainder handles negative indices: with 4 cells, 4 becomes 0 and -1 becomes 3.
    return Random01(static_cast<std::uint32_t>(((i % cells) + cells) % cells),
                    static_cast<std::uint32_t>(((j % cells) + cells) % cells), seed);
  };
  const float bottom = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float top = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return bottom + (top - bottom) * sy;
}

// Octaves of noise, each twice as fine and half as strong; in [0, 1].
float Fractal(float u, float v, int cells, int octaves, std::uint32_t seed) {
  float sum = 0.0f;
  float weight = 0.5f;
  float total = 0.0f;
  for (int octave = 0; octave < octaves; ++octave) {
    // Doubling keeps the cell count whole, so every octave tiles: 4 cells and 4 octaves give 4, 8,
    // 16 and 32.
    sum += Noise(u, v, cells << octave, seed + octave) * weight;
    total += weight;
    weight *= 0.5f;
  }
  // The weights add up to less than 1, such as 0.75 for two octaves; dividing by their sum
  // restores the full range.
  return sum / total;
}

float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

struct Texel {
  float r, g, b;  // colour multiplier, 1 = unchanged
  float shine;    // 1 = all of the surface's shine stays
};

Texel GrainAt(float u, float v) {
  const float speckle = Fractal(u, v, 32, 2, 11);
  const float m = 0.86f + 0.26f * speckle;
  return {m, m, m, 1.0f};
}

Texel RustAt(float u, float v) {
  const float blotch = Fractal(u, v, 4, 4, 23);
  // Noise below 0.5 leaves the surface bare and above 0.62 is full rust; the narrow band between
  // gives blotches a soft but clear edge.
  const float amount = SmoothStep(0.5f, 0.62f, blotch);
  const float flake = 0.75f + 0.45f * Noise(u, v, 32, 29);
  const float pit = 0.9f + 0.15f * Noise(u, v, 16, 31);
  return {pit + (1.55f * flake - pit) * amount, pit + (0.78f * flake - pit) * amount,
          pit + (0.42f * flake - pit) * amount, 1.0f - amount};
}

// Two bricks across and four courses up the texture, every other course shifted by half a brick.
Texel BrickAt(float u, float v) {
  constexpr int kCourses = 4;
  constexpr int kAcross = 2;
  const float course = v * kCourses;
  const int row = static_cast<int>(course);
  const float shifted = u * kAcross + (row % 2 == 1 ? 0.5f : 0.0f);
  // The remainder joins the brick cut by the texture's edge: in a shifted course u = 0.9 gives
  // 2.3, so column 0, the same as u = 0.1 with 0.7. Both halves then get one shade.
  const int column = static_cast<int>(std::floor(shifted)) % kAcross;
  const float across = shifted - std::floor(shifted);
  const float up = course - row;
  // A brick is twice as long as a course is high, so the distance across is doubled to make
  // upright and level joints equally wide.
  const float joint = std::min(std::min(across, 1.0f - across) * 2.0f, std::min(up, 1.0f - up));
  const float mortar = 1.0f - SmoothStep(0.04f, 0.07f, joint);
  const float shade = 0.82f + 0.3f * Random01(static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row), 41);
  const float grit = 0.9f + 0.2f * Noise(u, v, 32, 43);
  const Texel brick{1.32f * shade * grit, 0.78f * shade * grit, 0.62f * shade * grit, 0.6f};
  const Texel joints{1.45f * grit, 1.4f * grit, 1.3f * grit, 0.2f};
  return {brick.r + (joints.r - brick.r) * mortar, brick.g + (joints.g - brick.g) * mortar,
          brick.b + (joints.b - brick.b) * mortar, brick.shine + (joints.shine - brick.shine) * mortar};
}

Texel WoodAt(float u, float v) {
  // The warp varies slowly along the grain and quickly across it, so the grain runs long.
  const float warp = Fractal(u, v, 2, 2, 53) * 0.7f + Noise(u, v, 8, 57) * 0.15f;
  // Five rings, a whole number, let the pattern meet itself where v wraps.
  const float rings = v * 5.0f + warp;
  const float ring = rings - std::floor(rings);
  // Darkens slowly from 0.6 to 0.9 of a ring and fades quickly by 1.0, so the next ring starts
  // light without a step.
  const float late = SmoothStep(0.6f, 0.9f, ring) * (1.0f - SmoothStep(0.9f, 1.0f, ring));
  const float fibre = 0.95f + 0.1f * Noise(u, v, 64, 59);
  const float m = (1.04f - 0.2f * late) * fibre;
  return {m, m * 0.96f, m * 0.9f, 1.0f};
}

Texel PatternAt(SurfacePattern pattern, float u, float v) {
  switch (pattern) {
    case SurfacePattern::Grain:
      return GrainAt(u, v);
    case SurfacePattern::Rust:
      return RustAt(u, v);
    case SurfacePattern::Brick:
      return BrickAt(u, v);
    case SurfacePattern::Wood:
      return WoodAt(u, v);
    case SurfacePattern::None:
      break;
  }
  return {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace

std::shared_ptr<Texture2D> MakePatternTexture(SurfacePattern pattern, int size) {
  size = pattern == SurfacePattern::None ? 1 : std::max(size, 8);
  auto texture = std::make_shared<Texture2D>(size, size, true);
  std::vector<Color> pixels;
  pixels.reserve(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Texel t = PatternAt(pattern, (x + 0.5f) / size, (y + 0.5f) / size);
      // Halved so that multipliers up to 2 survive the clipping to bytes: 1 is stored as 0.5,
      // which rounds to 128. Shine is already within 0 to 1 and stays as it is.
      pixels.emplace_back(t.r * 0.5f, t.g * 0.5f, t.b * 0.5f, t.shine);
    }
  }
  texture->SetPixels(pixels);
  texture->SetWrapMode(WrapMode::Repeat);
  // Without this the applied pixels would remain the white ones from the constructor.
  texture->Apply();
  return texture;
}

}  // namespace engine
