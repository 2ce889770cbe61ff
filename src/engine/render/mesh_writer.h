// MeshWriter: collects vertices and triangles while a mesh is being built, then makes the Mesh.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshWriter {
 public:
  // Returns the new vertex's index.
  std::uint32_t AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv);
  // Counter-clockwise seen from the side the face should show; triangles with no area are
  // dropped (they appear where a revolved profile touches its axis).
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // A flat rectangle origin, origin + u, origin + u + v, origin + v, facing `normal` (wound to
  // agree with it), uv (0, 0) at origin and (1, 1) at origin + u + v, split `cellsU` x `cellsV`.
  void AddQuad(const Vec3& origin, const Vec3& u, const Vec3& v, const Vec3& normal, int cellsU = 1, int cellsV = 1);

  std::shared_ptr<Mesh> Build(std::string name) const;

 private:
  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uv_;
  std::vector<std::uint32_t> triangles_;
};

}  // namespace engine
