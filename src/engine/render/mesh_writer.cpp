// Vertex and triangle accumulation for the procedural mesh builders.
#include "engine/render/mesh_writer.h"

#include <utility>

namespace engine {

// Grows three parallel vertex arrays and an index list, which Build copies into a Mesh, leaving
// the writer's contents in place. AddTriangle reads the positions of its corners at once, so their
// vertices must be added first. AddQuad is built on both and appends its own block of vertices.
std::uint32_t MeshWriter::AddVertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
  positions_.push_back(position);
  normals_.push_back(normal);
  uv_.push_back(uv);
  return static_cast<std::uint32_t>(positions_.size() - 1);
}

void MeshWriter::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const Vec3 ab = positions_[b] - positions_[a];
  const Vec3 ac = positions_[c] - positions_[a];
  // Its squared length is |ab|² |ac|² times the squared sine of the angle at a, so the test below
  // drops corners whose sine is at most about 1e-6. Coinciding corners give zero, which <= drops
  // too.
  const Vec3 twiceArea = glm::cross(ab, ac);
  // Relative to the edge lengths, so that small meshes keep their triangles.
  if (glm::dot(twiceArea, twiceArea) <= 1e-12f * glm::dot(ab, ab) * glm::dot(ac, ac)) return;
  triangles_.insert(triangles_.end(), {a, b, c});
}

void MeshWriter::AddQuad(const Vec3& origin, const Vec3& u, const Vec3& v, const Vec3& normal, int cellsU, int cellsV) {
  cellsU = std::max(cellsU, 1);
  cellsV = std::max(cellsV, 1);
  // When u x v points away from the normal, the corners are taken in reverse order.
  const bool flip = glm::dot(glm::cross(u, v), normal) < 0.0f;
  const std::uint32_t first = static_cast<std::uint32_t>(positions_.size());
  for (int j = 0; j <= cellsV; ++j) {
    for (int i = 0; i <= cellsU; ++i) {
      const float s = static_cast<float>(i) / cellsU;
      const float t = static_cast<float>(j) / cellsV;
      AddVertex(origin + u * s + v * t, normal, Vec2(s, t));
    }
  }
  // Rows hold cellsU + 1 vertices: with cellsU = 2, at(1, 1) is first + 4.
  const auto at = [&](int i, int j) { return first + static_cast<std::uint32_t>(j * (cellsU + 1) + i); };
  for (int j = 0; j < cellsV; ++j) {
    for (int i = 0; i < cellsU; ++i) {
      const std::uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      if (flip) {
        AddTriangle(a, c, b);
        AddTriangle(a, d, c);
      } else {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
      }
    }
  }
}

std::shared_ptr<Mesh> MeshWriter::Build(std::string name) const {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  mesh->SetVertices(positions_);
  mesh->SetNormals(normals_);
  mesh->SetUv(uv_);
  mesh->SetTriangles(triangles_);
  return mesh;
}

}  // namespace engine
