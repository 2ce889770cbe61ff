// The points a hull keeps: its corners, which reach as far as all its points in every direction, and
// for a round hull an outline within 2.5 % of its size.
#include "engine/physics/hull_corners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/math.h"

namespace engine {
namespace {

// A coin-like cylinder, each rim vertex repeated as a mesh repeats it for the faces that share it.
std::vector<Vec3> CylinderMesh(int segments, float radius, float height) {
  std::vector<Vec3> points;
  for (int i = 0; i < segments; ++i) {
    const float angle = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
    for (const float y : {-0.5f * height, 0.5f * height})
      for (int copy = 0; copy < 3; ++copy) points.emplace_back(radius * std::cos(angle), y, radius * std::sin(angle));
  }
  points.emplace_back(0.0f, 0.0f, 0.0f);  // an inner point
  return points;
}

// How far out the points reach in a direction.
float Reach(const std::vector<Vec3>& points, const Vec3& direction) {
  float reach = -1e30f;
  for (const Vec3& point : points) reach = std::max(reach, glm::dot(point, direction));
  return reach;
}

TEST(HullCorners, AHullKeepsItsCornersOrARoundOutlineOfThemAndReachesAboutAsFarInEveryDirection) {
  struct Case {
    int segments;
    std::size_t atMost;
    float within;  // of the mesh's reach in any direction
  };
  for (const Case c : {Case{8, 16, 1e-6f}, Case{20, 40, 1e-6f}, Case{64, 96, 0.0025f}}) {
    const std::vector<Vec3> mesh = CylinderMesh(c.segments, 0.1f, 0.02f);
    const std::vector<Vec3> corners = HullCorners(mesh);
    EXPECT_LE(corners.size(), c.atMost) << c.segments << " segments";
    for (const Vec3& corner : corners)
      EXPECT_NE(std::find(mesh.begin(), mesh.end(), corner), mesh.end()) << "a corner is one of the points";
    for (int i = 0; i < 200; ++i) {
      const float a = 0.37f * static_cast<float>(i);
      const float b = 0.11f * static_cast<float>(i);
      const Vec3 direction(std::cos(a) * std::cos(b), std::sin(b), std::sin(a) * std::cos(b));
      EXPECT_LE(Reach(corners, direction), Reach(mesh, direction) + 1e-6f) << c.segments << " segments";
      EXPECT_GE(Reach(corners, direction), Reach(mesh, direction) - c.within) << c.segments << " segments";
    }
  }
}

TEST(HullCorners, SmallOrFlatPointSetsStayAsTheyAre) {
  const std::vector<Vec3> tetrahedron{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  EXPECT_EQ(HullCorners(tetrahedron), tetrahedron);
  std::vector<Vec3> flat;
  for (int i = 0; i < 40; ++i) flat.emplace_back(static_cast<float>(i % 7), static_cast<float>(i / 7), 0.0f);
  EXPECT_GE(HullCorners(flat).size(), 4u);
}

}  // namespace
}  // namespace engine
