// Mesh attribute storage, bounds, normals and the checks a renderer makes before drawing.
#include "engine/render/mesh.h"

#include <utility>

namespace engine {

// Stores each vertex attribute and the index list as a whole array, and derives bounds and normals
// from them. The setters don't compare sizes, so the arrays may disagree while a mesh is being
// filled, and Validate reports what still does not fit. New vertices rebuild the bounds but leave
// the normals as they were, so RecalculateNormals has to follow both SetVertices and SetTriangles.
void Mesh::SetVertices(std::vector<Vec3> vertices) {
  vertices_ = std::move(vertices);
  bounds_ = Bounds{};
  for (const Vec3& vertex : vertices_) bounds_.Encapsulate(vertex);
  ++version_;
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
  normals_ = std::move(normals);
  ++version_;
}

void Mesh::SetUv(std::vector<Vec2> uv) {
  uv_ = std::move(uv);
  ++version_;
}

void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  ++version_;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> triangles) {
  triangles_ = std::move(triangles);
  ++version_;
}

void Mesh::RecalculateNormals() {
  std::vector<Vec3> normals(vertices_.size(), Vec3(0.0f));
  const std::size_t count = vertices_.size();
  // Stopping at i + 2 leaves out a trailing partial triangle: with 7 indices, two triangles are
  // read and the last index is ignored.
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const std::uint32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // Indices may have been set before their vertices, so a triangle that points past the end is
    // skipped and adds to no normal.
    if (a >= count || b >= count || c >= count) continue;
    // The cross product's length is twice the area, which weights the sum.
    const Vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vec3& normal : normals) {
    const float length = glm::length(normal);
    // A vertex that no face uses, or whose faces cancel out, has a zero sum; it gets straight up,
    // since dividing by zero would give NaN.
    normal = length > 0.0f ? normal / length : Vec3(0.0f, 1.0f, 0.0f);
  }
  SetNormals(std::move(normals));
}

std::string Mesh::Validate() const {
  const std::size_t count = vertices_.size();
  const std::string where = "Mesh '" + name_ + "': ";
  // Normals are required, while uv and colours may be left empty. The first mismatch found is the
  // one reported.
  if (normals_.size() != count) {
    return where + std::to_string(normals_.size()) + " normals for " + std::to_string(count) +
           " vertices; set one normal per vertex or call RecalculateNormals().";
  }
  if (!uv_.empty() && uv_.size() != count) {
    return where + std::to_string(uv_.size()) + " uv for " + std::to_string(count) +
           " vertices; set one uv per vertex or none.";
  }
  if (!colors_.empty() && colors_.size() != count) {
    return where + std::to_string(colors_.size()) + " colours for " + std::to_string(count) +
           " vertices; set one colour per vertex or none.";
  }
  if (triangles_.size() % 3 != 0) {
    return where + std::to_string(triangles_.size()) + " indices do not make whole triangles; give three per triangle.";
  }
  for (std::uint32_t index : triangles_) {
    if (index >= count) {
      return where + "index " + std::to_string(index) + " is out of range for " + std::to_string(count) +
             " vertices; set the vertices before the triangles that use them.";
    }
  }
  return {};
}

}  // namespace engine
