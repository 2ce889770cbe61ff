// BoxCollider: a box aligned with its scene object's axes.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const Vec3& size) { SetSize(size); }

  // Edge lengths in the object's local units; each must be positive.
  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& size);

  ColliderShape Shape() const override;

 private:
  Vec3 size_{1.0f};
};

}  // namespace engine
