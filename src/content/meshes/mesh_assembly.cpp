// MeshAssembly: transforming parts into one vertex and triangle list.
#include "content/meshes/mesh_assembly.h"

namespace content {

MeshAssembly& MeshAssembly::Add(const engine::Mesh& part, const engine::Vec3& position, const engine::Quat& rotation,
                                const engine::Vec3& scale) {
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const engine::Quat turn = glm::normalize(rotation);
  for (std::size_t i = 0; i < part.vertices().size(); ++i) {
    vertices_.push_back(position + turn * (part.vertices()[i] * scale));
    // Normals go through the inverse transpose, which for a rotation and a scale is 1 / scale.
    const engine::Vec3 normal = i < part.normals().size() ? part.normals()[i] : engine::Vec3(0.0f, 1.0f, 0.0f);
    normals_.push_back(glm::normalize(turn * (normal / scale)));
    uv_.push_back(i < part.uv().size() ? part.uv()[i] : engine::Vec2(0.0f));
  }
  for (std::uint32_t index : part.triangles()) triangles_.push_back(base + index);
  return *this;
}

std::shared_ptr<engine::Mesh> MeshAssembly::Build(std::string name) const {
  auto mesh = std::make_shared<engine::Mesh>(std::move(name));
  mesh->SetVertices(vertices_);
  mesh->SetNormals(normals_);
  mesh->SetUv(uv_);
  mesh->SetTriangles(triangles_);
  return mesh;
}

}  // namespace content
