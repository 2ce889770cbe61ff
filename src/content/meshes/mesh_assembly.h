// MeshAssembly: joins placed copies of meshes into one, as an item is made of a few simple parts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace content {

class MeshAssembly {
 public:
  // Adds `part` moved by `position`, turned by `rotation` and scaled by `scale` (positive).
  MeshAssembly& Add(const engine::Mesh& part, const engine::Vec3& position,
                    const engine::Quat& rotation = engine::Quat(1.0f, 0.0f, 0.0f, 0.0f),
                    const engine::Vec3& scale = engine::Vec3(1.0f));

  std::shared_ptr<engine::Mesh> Build(std::string name) const;

 private:
  std::vector<engine::Vec3> vertices_;
  std::vector<engine::Vec3> normals_;
  std::vector<engine::Vec2> uv_;
  std::vector<std::uint32_t> triangles_;
};

}  // namespace content
