// Lathe and extrusion builders, and the ear-clipping triangulation of extrusion caps.
#include "engine/render/profile_meshes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_writer.h"

namespace engine {
namespace {

// Positive when b lies counter-clockwise of a, zero when they are parallel; the winding, corner
// and crossing tests below all rest on this sign.
float Cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum, positive for a counter-clockwise outline. The unit square from (0, 0) adds 0 + 1 +
// 1 + 0, which halves to 1.
float SignedArea(const std::vector<Vec2>& polygon) {
  float area = 0.0f;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    area += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
  }
  return area * 0.5f;
}

// Outward normal, in the (radius, height) plane, of a profile segment walked counter-clockwise.
Vec2 SegmentNormal(const Vec2& from, const Vec2& to) {
  const Vec2 along = to - from;
  const float length = glm::length(along);
  // A repeated point gives the zero vector, which Lathe takes as the mark of a segment to leave
  // out.
  return length > 0.0f ? Vec2(along.y, -along.x) / length : Vec2(0.0f);
}

// Needs a, b, c counter-clockwise. A point on an edge counts as inside, so a corner that only
// touches an ear still blocks it.
bool InsideTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
  return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

bool SegmentsCross(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d) {
  const float abC = Cross(b - a, c - a), abD = Cross(b - a, d - a);
  const float cdA = Cross(d - c, a - c), cdB = Cross(d - c, b - c);
  // Each segment's ends must lie strictly on opposite sides of the other, so touching ends and
  // overlaps along one line do not count as crossing.
  return ((abC > 0.0f) != (abD > 0.0f)) && ((cdA > 0.0f) != (cdB > 0.0f)) && abC != 0.0f && abD != 0.0f &&
         cdA != 0.0f && cdB != 0.0f;
}

// True when no two edges that do not share a corner cross each other.
bool IsSimple(const std::vector<Vec2>& polygon) {
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 2; j < n; ++j) {
      // The closing edge shares corner 0 with the first edge; starting j at i + 2 skips the other
      // neighbours.
      if (i == 0 && j == n - 1) continue;
      if (SegmentsCross(polygon[i], polygon[(i + 1) % n], polygon[j], polygon[(j + 1) % n])) return false;
    }
  }
  return true;
}

}  // namespace

// Every profile segment gets two rings of vertices of its own, so that a profile corner can carry
// one normal per side when sharp, or the same normal twice when smooth.
std::shared_ptr<Mesh> ProfileMeshes::Lathe(const std::vector<Vec2>& profile, int segments, float creaseDegrees) {
  segments = std::max(segments, 3);
  MeshWriter writer;
  if (profile.size() < 2) return writer.Build("Lathe");

  const std::size_t count = profile.size();
  std::vector<Vec2> normals(count - 1);
  std::vector<float> along(count, 0.0f);
  for (std::size_t i = 0; i + 1 < count; ++i) {
    normals[i] = SegmentNormal(profile[i], profile[i + 1]);
    along[i + 1] = along[i] + glm::distance(profile[i], profile[i + 1]);
  }
  // A profile whose points all coincide has no length; 1 keeps the v division finite.
  const float total = along.back() > 0.0f ? along.back() : 1.0f;
  const float creaseCos = std::cos(creaseDegrees * math::kDegToRad);
  const auto blend = [&](const Vec2& own, const Vec2& other) {
    // Both are unit vectors, so the dot product is the cosine of their angle: at the default
    // crease, 30 degrees apart (0.87 against 0.64) is shared and 90 degrees (0) is not. The
    // neighbour adds the same two normals, so both sides agree.
    return glm::dot(own, other) >= creaseCos ? glm::normalize(own + other) : own;
  };
  // A point on the axis meets its own mirror image across the axis.
  const auto mirrored = [](const Vec2& normal) { return Vec2(-normal.x, normal.y); };
  const auto onAxis = [](const Vec2& point) { return std::abs(point.x) < 1e-6f; };

  for (std::size_t s = 0; s + 1 < count; ++s) {
    const Vec2& own = normals[s];
    if (own == Vec2(0.0f)) continue;
    Vec2 startNormal = own;
    Vec2 endNormal = own;
    // Beside a repeated point there is no normal to blend with, so the edge there stays sharp.
    if (s > 0 && normals[s - 1] != Vec2(0.0f)) startNormal = blend(own, normals[s - 1]);
    // At a pole the sideways parts cancel: a nearly flat first segment ends up pointing straight
    // down, while a steep cone tip keeps its own normal.
    if (s == 0 && onAxis(profile[s])) startNormal = blend(own, mirrored(own));
    if (s + 2 < count && normals[s + 1] != Vec2(0.0f)) endNormal = blend(own, normals[s + 1]);
    if (s + 2 == count && onAxis(profile[s + 1])) endNormal = blend(own, mirrored(own));

    // One column more than segments: the last lies where the first does but has u = 1 instead of
    // 0, so the texture does not run backwards across the seam.
    std::vector<std::uint32_t> start(segments + 1), end(segments + 1);
    for (int j = 0; j <= segments; ++j) {
      const float angle = 2.0f * math::kPi * static_cast<float>(j) / segments;
      const float c = std::cos(angle), sn = std::sin(angle);
      const auto place = [&](const Vec2& point, const Vec2& normal, float v) {
        return writer.AddVertex(Vec3(point.x * c, point.y, point.x * sn), Vec3(normal.x * c, normal.y, normal.x * sn),
                                Vec2(static_cast<float>(j) / segments, v));
      };
      start[j] = place(profile[s], startNormal, along[s] / total);
      end[j] = place(profile[s + 1], endNormal, along[s + 1] / total);
    }
    // Profile direction first, then around: (d/ds x d/dangle) points outward.
    for (int j = 0; j < segments; ++j) {
      writer.AddTriangle(start[j], end[j], end[j + 1]);
      writer.AddTriangle(start[j], end[j + 1], start[j + 1]);
    }
  }
  return writer.Build("Lathe");
}

std::vector<std::uint32_t> ProfileMeshes::Triangulate(const std::vector<Vec2>& polygon) {
  std::vector<std::uint32_t> triangles;
  // The winding is not checked here. A clockwise outline of four or more points finds no ear below
  // and gives an empty result, which is why Extrude turns its outline first.
  if (polygon.size() < 3 || !IsSimple(polygon)) return triangles;
  std::vector<std::uint32_t> remaining(polygon.size());
  for (std::size_t i = 0; i < polygon.size(); ++i) remaining[i] = static_cast<std::uint32_t>(i);
  // Each pass removes one corner or gives up, so the loop ends; n points give n - 2 triangles, as
  // a pentagon gives two ears and the last three corners.
  while (remaining.size() > 3) {
    bool clipped = false;
    const std::size_t n = remaining.size();
    for (std::size_t i = 0; i < n && !clipped; ++i) {
      // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at i = 0.
      const std::uint32_t ia = remaining[(i + n - 1) % n], ib = remaining[i], ic = remaining[(i + 1) % n];
      const Vec2 &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
      if (Cross(b - a, c - b) <= 0.0f) continue;  // reflex or flat corner
      bool empty = true;
      for (std::uint32_t other : remaining) {
        if (other == ia || other == ib || other == ic) continue;
        if (InsideTriangle(polygon[other], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      triangles.insert(triangles.end(), {ia, ib, ic});
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    // The ears found so far are dropped too, so a caller gets a whole triangulation or none.
    if (!clipped) return {};  // self-crossing or degenerate outline
  }
  if (remaining.size() == 3) triangles.insert(triangles.end(), remaining.begin(), remaining.end());
  return triangles;
}

std::shared_ptr<Mesh> ProfileMeshes::Extrude(const std::vector<Vec2>& outline, float depth) {
  MeshWriter writer;
  if (outline.size() < 3) return writer.Build("Extrusion");
  std::vector<Vec2> polygon = outline;
  // Only the copy is turned; cap corners, wall normals and winding below all assume
  // counter-clockwise order.
  if (SignedArea(polygon) < 0.0f) std::reverse(polygon.begin(), polygon.end());
  const std::vector<std::uint32_t> cap = Triangulate(polygon);
  if (cap.empty()) return writer.Build("Extrusion");

  Vec2 low = polygon.front(), high = polygon.front();
  for (const Vec2& point : polygon) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  const Vec2 span = glm::max(high - low, Vec2(1e-6f));
  const float half = depth * 0.5f;
  const std::size_t n = polygon.size();

  // Back cap faces +z and keeps the outline's counter-clockwise order; the front cap reverses it.
  for (const float z : {half, -half}) {
    // The sign of z picks both the normal and the winding, so this relies on a depth above 0.
    const Vec3 normal(0.0f, 0.0f, z > 0.0f ? 1.0f : -1.0f);
    std::vector<std::uint32_t> index(n);
    for (std::size_t i = 0; i < n; ++i) {
      index[i] = writer.AddVertex(Vec3(polygon[i], z), normal, (polygon[i] - low) / span);
    }
    for (std::size_t t = 0; t < cap.size(); t += 3) {
      if (z > 0.0f) {
        writer.AddTriangle(index[cap[t]], index[cap[t + 1]], index[cap[t + 2]]);
      } else {
        writer.AddTriangle(index[cap[t]], index[cap[t + 2]], index[cap[t + 1]]);
      }
    }
  }

  float perimeter = 0.0f;
  for (std::size_t i = 0; i < n; ++i) perimeter += glm::distance(polygon[i], polygon[(i + 1) % n]);
  float walked = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2& from = polygon[i];
    const Vec2& to = polygon[(i + 1) % n];
    const float length = glm::distance(from, to);
    if (length <= 0.0f) continue;
    // The edge turned a quarter clockwise, which is outwards here: (0, 0) to (2, 0) gives (0, -1).
    const Vec3 normal(Vec2(to.y - from.y, from.x - to.x) / length, 0.0f);
    // On a 2 by 1 rectangle the perimeter is 6, so a first edge of length 2 takes u from 0 to 1/3
    // and the next goes on to 1/2.
    const float u0 = walked / perimeter, u1 = (walked + length) / perimeter;
    walked += length;
    // Walls share no vertices with each other or the caps, which keeps every side flat-shaded with
    // its own normal and uv.
    const std::uint32_t a = writer.AddVertex(Vec3(from, -half), normal, Vec2(u0, 0.0f));
    const std::uint32_t b = writer.AddVertex(Vec3(to, -half), normal, Vec2(u1, 0.0f));
    const std::uint32_t c = writer.AddVertex(Vec3(to, half), normal, Vec2(u1, 1.0f));
    const std::uint32_t d = writer.AddVertex(Vec3(from, half), normal, Vec2(u0, 1.0f));
    writer.AddTriangle(a, b, c);
    writer.AddTriangle(a, c, d);
  }
  return writer.Build("Extrusion");
}

}  // namespace engine
