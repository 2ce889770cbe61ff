// Where on screen the shadows of some boxes can fall, and where a box itself shows.
#include "engine/render/shadow_footprint.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Turns boxes in the world into pixel rectangles by projecting their corners and taking the extent
// of the results. ScreenBox projects the eight corners alone; ShadowFootprints adds, for each
// corner, the point where the light's path through it leaves the scene, then merges the
// rectangles. Both end in Project, which clamps to the target, so what lies wholly off one side
// comes out empty.
Vec3 Corner(const Bounds& box, int corner) {
  return {(corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
          (corner & 4) ? box.max.z : box.min.z};
}

// How far along `direction` (normalised) `point` goes before it leaves `box`; 0 once outside.
float DistanceToLeave(const Vec3& point, const Vec3& direction, const Bounds& box) {
  float distance = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    // An axis the ray hardly moves along is never left through, and dividing by it would blow up.
    if (std::abs(direction[axis]) < 1e-6f) continue;
    const float wall = direction[axis] > 0.0f ? box.max[axis] : box.min[axis];
    // The nearest wall ahead wins: from x = 2 with direction 0.5 towards a wall at 5, the distance
    // is 6.
    distance = std::min(distance, (wall - point[axis]) / direction[axis]);
  }
  return distance == std::numeric_limits<float>::max() ? 0.0f : std::max(distance, 0.0f);
}

// Screen pixels of the points, or the whole target when one is behind the eye.
PixelBox Project(const std::vector<Vec3>& points, const Mat4& viewProjection, const glm::ivec2& size) {
  const PixelBox whole{{0, 0}, size};
  if (points.empty()) return {};
  Vec2 low(std::numeric_limits<float>::max());
  Vec2 high(std::numeric_limits<float>::lowest());
  for (const Vec3& point : points) {
    const Vec4 clip = viewProjection * Vec4(point, 1.0f);
    // At or behind the eye the division by w is meaningless or mirrors the point, so no tighter
    // box can be trusted.
    if (clip.w <= 1e-4f) return whole;
    const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(size);
    low = glm::min(low, pixel);
    high = glm::max(high, pixel);
  }
  // A pixel more on each side for rasterisation's rounding and the bilinear look-ups at the edge.
  PixelBox box{glm::ivec2(glm::floor(glm::max(low, Vec2(-1.0f)))) - 1,
               glm::ivec2(glm::ceil(glm::min(high, Vec2(size) + 1.0f))) + 1};
  // A box wholly to the left, from -500 to -300, becomes -2 to -299 above and 0 to 0 here, which
  // is empty.
  box.min = glm::clamp(box.min, glm::ivec2(0), size);
  box.max = glm::clamp(box.max, glm::ivec2(0), size);
  return box;
}

}  // namespace

void PixelBox::Encapsulate(const PixelBox& other) {
  if (other.IsEmpty()) return;
  // The zero corner of an empty box must not take part, or the result would stretch to the origin.
  if (IsEmpty()) {
    *this = other;
    return;
  }
  min = glm::min(min, other.min);
  max = glm::max(max, other.max);
}

PixelBox ScreenBox(const Bounds& box, const Mat4& viewProjection, const glm::ivec2& size) {
  if (box.IsEmpty()) return {};
  std::vector<Vec3> corners;
  corners.reserve(8);
  for (int corner = 0; corner < 8; ++corner) corners.push_back(Corner(box, corner));
  return Project(corners, viewProjection, size);
}

std::vector<PixelBox> ShadowFootprints(const std::vector<Bounds>& casters, const Vec3& lightDirection,
                                       const Bounds& scene, float grow, const Mat4& viewProjection,
                                       const glm::ivec2& size, int most) {
  const Vec3 direction = glm::normalize(lightDirection);
  std::vector<PixelBox> boxes;
  std::vector<Vec3> points;
  for (const Bounds& caster : casters) {
    if (caster.IsEmpty()) continue;
    const Bounds grown{caster.min - grow, caster.max + grow};
    points.clear();
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 point = Corner(grown, corner);
      points.push_back(point);
      points.push_back(point + direction * DistanceToLeave(point, direction, scene));
    }
    const PixelBox box = Project(points, viewProjection, size);
    if (!box.IsEmpty()) boxes.push_back(box);
  }
  // Merging the pair that adds the fewest pixels, while boxes overlap or are too many.
  while (boxes.size() > 1) {
    std::size_t bestA = 0;
    std::size_t bestB = 0;
    long long bestCost = std::numeric_limits<long long>::max();
    bool overlapping = false;
    for (std::size_t a = 0; a < boxes.size(); ++a) {
      for (std::size_t b = a + 1; b < boxes.size(); ++b) {
        PixelBox merged = boxes[a];
        merged.Encapsulate(boxes[b]);
        const bool overlap = boxes[a].Overlaps(boxes[b]);
        // Pixels the merged box covers beyond the two: 10 x 10 boxes with a gap of 10 between them
        // side by side cost 300 - 200 = 100. Overlapping boxes can cost less than 0.
        const long long cost = merged.Area() - boxes[a].Area() - boxes[b].Area();
        // The first overlapping pair replaces any separate pair whatever its cost; after that only
        // overlapping pairs compete.
        if ((overlap && !overlapping) || ((overlap == overlapping) && cost < bestCost)) {
          overlapping = overlapping || overlap;
          bestCost = cost;
          bestA = a;
          bestB = b;
        }
      }
    }
    if (!overlapping && static_cast<int>(boxes.size()) <= most) break;
    boxes[bestA].Encapsulate(boxes[bestB]);
    // `bestB` is always above `bestA`, so the erase does not move the merged box. That box may now
    // overlap a third, hence another round.
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestB));
  }
  return boxes;
}

}  // namespace engine
