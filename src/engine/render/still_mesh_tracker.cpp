// StillMeshTracker: tells the meshes that have been drawn unchanged for a while from those that move.
#include "engine/render/still_mesh_tracker.h"

#include <algorithm>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

bool StillMeshTracker::SameMesh(const Record& record, const std::shared_ptr<const Mesh>& mesh) {
  // Compared by owner, so that a new mesh made where a freed one was is not taken for it.
  const std::weak_ptr<const Mesh>& kept = record.mesh;
  return mesh && !kept.owner_before(mesh) && !mesh.owner_before(kept) && !kept.expired() &&
         record.meshVersion == mesh->version();
}

bool StillMeshTracker::Observe(const MeshRenderer& renderer, const Material& material, const Mat4& model) {
  const std::shared_ptr<const Mesh>& mesh = renderer.mesh();
  const std::uint64_t textureVersion = material.mainTexture() ? material.mainTexture()->version() : 0;
  auto [found, added] = records_.try_emplace(&renderer);
  Record& record = found->second;
  record.lastFrame = frame_;
  if (!added && SameMesh(record, mesh) && record.model == model && record.textureVersion == textureVersion &&
      record.material == material) {
    record.unchangedFrames = std::min(record.unchangedFrames + 1, record.settleFrames);
    return record.unchangedFrames >= record.settleFrames;
  }
  const bool wasStill = !added && record.unchangedFrames >= record.settleFrames;
  record.settleFrames = added      ? settleFrames_
                        : wasStill ? std::min(record.settleFrames * 2, longestSettleFrames_)
                                   : record.settleFrames;
  record.mesh = mesh;
  record.meshVersion = mesh ? mesh->version() : 0;
  record.model = model;
  // Assigned only on a change of its values, so that a mesh that only moves costs no copy.
  if (added || record.material != material) record.material = material;
  record.textureVersion = textureVersion;
  record.unchangedFrames = 0;
  return false;
}

void StillMeshTracker::EndFrame() {
  std::erase_if(records_, [this](const auto& entry) { return entry.second.lastFrame != frame_; });
  ++frame_;
}

}  // namespace engine
