// Position, rotation and scale of a scene object, local to its parent, with world-space views.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& sceneObject() const { return owner_; }
  Transform* parent() const;

  const Vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& position) {
    localPosition_ = position;
    MarkChanged();
  }
  const Quat& localRotation() const { return localRotation_; }
  // Rotations are normalised; a zero quaternion counts as no rotation.
  void SetLocalRotation(const Quat& rotation);
  const Vec3& localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& scale) {
    localScale_ = scale;
    MarkChanged();
  }

  Vec3 position() const;
  void SetPosition(const Vec3& position);
  Quat rotation() const;
  void SetRotation(const Quat& rotation);
  // Degrees, each in [0, 360).
  Vec3 eulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);
  // World scale, ignoring any shear from rotated parents.
  Vec3 lossyScale() const;

  Vec3 forward() const;  // +z
  Vec3 right() const;    // +x
  Vec3 up() const;       // +y

  // Moves along the object's own axes (Space::Self) or the world's.
  void Translate(const Vec3& offset, Space space = Space::Self);
  // Turns by Euler degrees about the object's own axes (Space::Self) or the world's.
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3(0, 1, 0));

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& localPoint) const;
  Vec3 InverseTransformPoint(const Vec3& worldPoint) const;
  Vec3 TransformDirection(const Vec3& localDirection) const;
  Vec3 InverseTransformDirection(const Vec3& worldDirection) const;

  // The latest change to this transform or its parents, as a stamp that only grows across the
  // program: while it stays the same, so do the world position, rotation and scale.
  std::uint64_t LatestChangeInChain() const;
  // Called on any change of the local values and of the parent.
  void MarkChanged() { changeStamp_ = NextChangeStamp(); }

 private:
  static std::uint64_t NextChangeStamp();

  SceneObject& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  std::uint64_t changeStamp_ = NextChangeStamp();
  // The world matrices as last worked out, for the LatestChangeInChain() they were worked out at;
  // stamp 0 is none.
  mutable Mat4 toWorld_{1.0f};
  mutable Mat4 fromWorld_{1.0f};
  mutable std::uint64_t toWorldStamp_ = 0;
  mutable std::uint64_t fromWorldStamp_ = 0;
};

}  // namespace engine
