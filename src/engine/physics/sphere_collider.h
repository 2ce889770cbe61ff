// SphereCollider: a ball; a non-uniform object scale uses its largest axis.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  SphereCollider() = default;
  explicit SphereCollider(float radius) { SetRadius(radius); }

  float radius() const { return radius_; }
  void SetRadius(float radius);  // positive, in local units

  ColliderShape Shape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
