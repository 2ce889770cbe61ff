// World-space views of the local transform, walking up the parents.
#include "engine/core/transform.h"

#include <algorithm>
#include <atomic>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"

namespace engine {

// Works out world-space position, rotation, scale and matrices from the local values by recursing
// through the parents, and turns world-space writes back into local ones. Each setter here ends by
// taking a fresh change stamp, directly or through another setter, and the matrix getters compare
// the newest stamp in the chain with the one their kept matrix was built at. The parent is looked
// up through the owning object on each call, so no pointer to it is kept here.
Transform* Transform::parent() const {
  SceneObject* parentObject = owner_.parent();
  return parentObject ? &parentObject->transform() : nullptr;
}

// Items on the belt ask for these matrices several times a step through their parents: each is
// worked out again only after a change to the transform or above it.
Mat4 Transform::localToWorldMatrix() const {
  const std::uint64_t stamp = LatestChangeInChain();
  if (stamp == toWorldStamp_) return toWorld_;
  // The rightmost factor acts on a point first: scale, then rotation, then translation. With scale
  // 2, no rotation and position (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
  Mat4 local =
      glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.0f), localScale_);
  const Transform* up = parent();
  toWorld_ = up ? up->localToWorldMatrix() * local : local;
  toWorldStamp_ = stamp;
  return toWorld_;
}

Mat4 Transform::worldToLocalMatrix() const {
  const std::uint64_t stamp = LatestChangeInChain();
  if (stamp == fromWorldStamp_) return fromWorld_;
  fromWorld_ = glm::inverse(localToWorldMatrix());
  fromWorldStamp_ = stamp;
  return fromWorld_;
}

Vec3 Transform::position() const {
  const Transform* up = parent();
  return up ? up->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& position) {
  const Transform* up = parent();
  // The stored value is in the parent's space. Under an unrotated, unscaled parent at (10, 0, 0),
  // a world position of (12, 0, 0) is kept as (2, 0, 0).
  localPosition_ = up ? up->InverseTransformPoint(position) : position;
  MarkChanged();
}

Quat Transform::rotation() const {
  const Transform* up = parent();
  return up ? up->rotation() * localRotation_ : localRotation_;
}

namespace {
Quat NormalizedOrIdentity(const Quat& rotation) {
  const float length = glm::length(rotation);
  return length < 1e-6f ? Quat(1.0f, 0.0f, 0.0f, 0.0f) : rotation / length;
}
}  // namespace

void Transform::SetLocalRotation(const Quat& rotation) {
  localRotation_ = NormalizedOrIdentity(rotation);
  MarkChanged();
}

void Transform::SetRotation(const Quat& rotation) {
  const Transform* up = parent();
  const Quat world = NormalizedOrIdentity(rotation);
  // Undoes the parent on the left, because rotation() puts it there: a parent at 90° about y and a
  // wanted 120° leave 30° locally.
  localRotation_ = up ? glm::normalize(glm::inverse(up->rotation()) * world) : world;
  MarkChanged();
}

Vec3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
Vec3 Transform::localEulerAngles() const { return math::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& degrees) {
  localRotation_ = math::Euler(degrees);
  MarkChanged();
}

std::uint64_t Transform::NextChangeStamp() {
  // The first stamp handed out is 1, so a matrix stamp of 0 matches no chain.
  static std::atomic<std::uint64_t> stamps{0};
  return stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::uint64_t Transform::LatestChangeInChain() const {
  std::uint64_t latest = changeStamp_;
  // A change to a parent leaves its children's stamps alone, so the walk has to go up to the root:
  // own stamp 5 under a parent at 9 gives 9.
  for (const Transform* up = parent(); up; up = up->parent()) latest = std::max(latest, up->changeStamp_);
  return latest;
}

Vec3 Transform::lossyScale() const {
  const Transform* up = parent();
  return up ? up->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }

void Transform::Translate(const Vec3& offset, Space space) {
  // The offset is rotated but not scaled, so its length is in world units even under a scaled
  // parent.
  const Vec3 worldOffset = space == Space::Self ? rotation() * offset : offset;
  SetPosition(position() + worldOffset);
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  const Quat turn = math::Euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world case below multiplies
    // on the left.
    localRotation_ = glm::normalize(localRotation_ * turn);
    MarkChanged();
  } else {
    SetRotation(glm::normalize(turn * rotation()));
  }
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
  SetRotation(math::LookRotation(worldPoint - position(), worldUp));
}

Vec3 Transform::TransformPoint(const Vec3& localPoint) const {
  return Vec3(localToWorldMatrix() * Vec4(localPoint, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& worldPoint) const {
  return Vec3(worldToLocalMatrix() * Vec4(worldPoint, 1.0f));
}

Vec3 Transform::TransformDirection(const Vec3& localDirection) const { return rotation() * localDirection; }

Vec3 Transform::InverseTransformDirection(const Vec3& worldDirection) const {
  return glm::inverse(rotation()) * worldDirection;
}

}  // namespace engine
