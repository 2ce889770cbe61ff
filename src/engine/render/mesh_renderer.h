// MeshRenderer: draws a mesh with a material at its scene object's transform.
//
// sharedMaterial() is the material the renderer was given, which other renderers may use too.
// material() gives the renderer its own copy, made from the shared one on the first call; from
// then on the renderer draws with that copy and changes to it touch no other renderer. The shared
// material itself is never changed by material().
#pragma once

#include <memory>
#include <utility>

#include "engine/core/component.h"
#include "engine/render/bounds.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

  const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
  // Also drops the renderer's own copy, so the new material is the one drawn.
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // The renderer's own copy; without a shared material, a new default "lit" material.
  Material& material();
  bool HasOwnMaterial() const { return ownMaterial_ != nullptr; }
  // What the backend draws with: the own copy if there is one, else the shared material (or none).
  const Material* drawnMaterial() const;

  // Drawn only while the component is enabled and its object is active in the scene.
  bool IsVisible() const { return IsActiveAndEnabled() && mesh_ != nullptr; }
  // The mesh's bounds around the object's current world transform; empty without a mesh.
  Bounds bounds() const;

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<Material> sharedMaterial_;
  std::unique_ptr<Material> ownMaterial_;
};

}  // namespace engine
