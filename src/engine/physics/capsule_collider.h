// CapsuleCollider: a cylinder with round caps along one of its scene object's axes.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(float radius, float height, Axis axis = Axis::Y);

  float radius() const { return radius_; }
  void SetRadius(float radius);  // positive, in local units
  // End to end, caps included; a height below twice the radius makes a sphere.
  float height() const { return height_; }
  void SetHeight(float height);
  Axis direction() const { return direction_; }
  void SetDirection(Axis axis);

  ColliderShape Shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::Y;
};

}  // namespace engine
