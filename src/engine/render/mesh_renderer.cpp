// The renderer's own-material copy and its world-space bounds.
#include "engine/render/mesh_renderer.h"

#include <utility>

#include "engine/core/transform.h"

namespace engine {

// Chooses between a shared material and a private copy made on demand: once made, the copy is
// drawn until SetSharedMaterial destroys it, which also invalidates references that material()
// returned.
void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  sharedMaterial_ = std::move(material);
  ownMaterial_.reset();
}

Material& MeshRenderer::material() {
  if (!ownMaterial_) {
    // The copy is a snapshot, so later changes to the shared material's values don't reach it.
    ownMaterial_ = sharedMaterial_ ? std::make_unique<Material>(*sharedMaterial_) : std::make_unique<Material>();
  }
  return *ownMaterial_;
}

const Material* MeshRenderer::drawnMaterial() const {
  return ownMaterial_ ? ownMaterial_.get() : sharedMaterial_.get();
}

Bounds MeshRenderer::bounds() const {
  if (!mesh_) return {};
  return mesh_->bounds().Transformed(transform().localToWorldMatrix());
}

}  // namespace engine
