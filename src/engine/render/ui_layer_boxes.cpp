// Where the interface's quads fall on the screen, as a few boxes that do not overlap, and how those
// boxes pack into one small texture.
#include "engine/render/ui_layer_boxes.h"

#include <algorithm>
#include <numeric>

namespace engine {
namespace {

bool WorthMerging(const PixelBox& a, const PixelBox& b) {
  if (a.Overlaps(b)) return true;
  PixelBox merged = a;
  merged.Encapsulate(b);
  return merged.Area() <= a.Area() + b.Area() + kPixelsWorthAQuad;
}

}  // namespace

std::vector<PixelBox> CoveredBoxes(const std::vector<std::pair<Vec2, Vec2>>& quads, const glm::ivec2& size) {
  std::vector<PixelBox> boxes;
  const PixelBox screen{{0, 0}, size};
  for (const auto& [min, max] : quads) {
    PixelBox box{glm::ivec2(glm::floor(min)), glm::ivec2(glm::ceil(max))};
    box.min = glm::max(box.min, screen.min);
    box.max = glm::min(box.max, screen.max);
    if (box.IsEmpty()) continue;
    // Neighbouring glyphs of a line come one after another: most quads join the box before them.
    if (!boxes.empty() && WorthMerging(boxes.back(), box)) {
      boxes.back().Encapsulate(box);
    } else {
      boxes.push_back(box);
    }
  }
  // A merge can reach boxes that were apart before, so merge until no pair is worth it.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t a = 0; a < boxes.size(); ++a) {
      for (std::size_t b = a + 1; b < boxes.size(); ++b) {
        if (!WorthMerging(boxes[a], boxes[b])) continue;
        boxes[a].Encapsulate(boxes[b]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
        merged = true;
        b = a;
      }
    }
  }
  return boxes;
}

bool FilledWhole(const PixelBox& box, const std::vector<std::pair<Vec2, Vec2>>& quads) {
  const Vec2 firstCentre = Vec2(box.min) + 0.5f;
  const Vec2 lastCentre = Vec2(box.max) - 0.5f;
  return std::any_of(quads.begin(), quads.end(), [&](const auto& quad) {
    return glm::all(glm::lessThan(quad.first, firstCentre)) && glm::all(glm::greaterThan(quad.second, lastCentre));
  });
}

PackedBoxes PackInRows(const std::vector<PixelBox>& boxes, int width) {
  PackedBoxes packed;
  packed.at.resize(boxes.size());
  for (const PixelBox& box : boxes) width = std::max(width, box.max.x - box.min.x);
  std::vector<std::size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  const auto height = [&](std::size_t index) { return boxes[index].max.y - boxes[index].min.y; };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return height(a) > height(b); });
  glm::ivec2 pen{0};
  int rowHeight = 0;
  for (const std::size_t index : order) {
    const int boxWidth = boxes[index].max.x - boxes[index].min.x;
    if (pen.x + boxWidth > width) {
      pen = {0, pen.y + rowHeight};
      rowHeight = 0;
    }
    packed.at[index] = pen;
    pen.x += boxWidth;
    rowHeight = std::max(rowHeight, height(index));
    packed.size.x = std::max(packed.size.x, pen.x);
  }
  packed.size.y = pen.y + rowHeight;
  return packed;
}

}  // namespace engine
