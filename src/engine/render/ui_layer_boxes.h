// Where the interface's quads fall on the screen, as a few boxes that do not overlap, and how those
// boxes pack into one small texture.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/shadow_footprint.h"

namespace engine {

// Pixels a box may leave uncovered inside its merge with another before the two are cheaper to
// composite apart: about what a quad of its own costs the software rasterizer.
constexpr long long kPixelsWorthAQuad = 1024;

// The whole pixels of a `size` screen that quads with these corners (min and max, in pixels,
// bottom-left origin) can touch. Each quad's box, then boxes merged while a pair overlaps or their
// merge adds at most kPixelsWorthAQuad pixels: none of the boxes returned overlap.
std::vector<PixelBox> CoveredBoxes(const std::vector<std::pair<Vec2, Vec2>>& quads, const glm::ivec2& size);

// Whether one of `quads` covers the centre of every pixel of `box`.
bool FilledWhole(const PixelBox& box, const std::vector<std::pair<Vec2, Vec2>>& quads);

struct PackedBoxes {
  glm::ivec2 size{0};          // of the texture that holds them
  std::vector<glm::ivec2> at;  // each box's bottom-left texel, in the order given
};

// `boxes` side by side in rows no wider than `width` (at least the widest box), the tallest first.
PackedBoxes PackInRows(const std::vector<PixelBox>& boxes, int width);

}  // namespace engine
