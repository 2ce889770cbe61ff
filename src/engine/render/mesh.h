// Mesh: triangle geometry (positions, normals, uv, optional colours) that renderers draw.
//
// Triangles wind counter-clockwise seen from the side their normals point to, in the engine's
// right-handed world: for a triangle (a, b, c), (b - a) x (c - a) points along the outward normal.
// Every setter bumps version(), so a GPU backend knows when to upload the mesh again.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/bounds.h"

namespace engine {

class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const std::vector<Vec3>& vertices() const { return vertices_; }
  // Also recalculates bounds().
  void SetVertices(std::vector<Vec3> vertices);
  const std::vector<Vec3>& normals() const { return normals_; }
  void SetNormals(std::vector<Vec3> normals);
  const std::vector<Vec2>& uv() const { return uv_; }
  void SetUv(std::vector<Vec2> uv);
  // Empty when the mesh has no vertex colours.
  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::vector<Color> colors);
  // Three indices into vertices() per triangle.
  const std::vector<std::uint32_t>& triangles() const { return triangles_; }
  void SetTriangles(std::vector<std::uint32_t> triangles);

  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }
  const Bounds& bounds() const { return bounds_; }
  std::uint64_t version() const { return version_; }

  // Smooth normals: each vertex gets the area-weighted sum of the faces that use it.
  void RecalculateNormals();
  // Empty when the mesh can be drawn; otherwise what is wrong with it (attribute sizes that do
  // not match the vertex count, an index out of range, a partial triangle).
  std::string Validate() const;

 private:
  std::string name_ = "Mesh";
  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uv_;
  std::vector<Color> colors_;
  std::vector<std::uint32_t> triangles_;
  Bounds bounds_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
