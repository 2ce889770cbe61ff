// Camera: projection, view, screen rays and the registry behind Camera::main().
#include "engine/render/camera.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Enabled cameras of every world, in the order they were enabled.
std::vector<Camera*>& Registry() {
  // Built on the first call, so it exists whatever the order in which static objects are
  // initialised.
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

// Leaves no dangling pointer in the registry; erasing a camera that OnDisable already removed does
// nothing.
Camera::~Camera() { std::erase(Registry(), this); }

Camera* Camera::main() {
  const World* world = World::Current();
  if (!world) return nullptr;
  for (Camera* camera : Registry()) {
    if (&camera->world() == world && camera->IsActiveAndEnabled()) return camera;
  }
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras(const World& world) {
  std::vector<Camera*> found;
  for (Camera* camera : Registry()) {
    if (&camera->world() == &world && camera->IsActiveAndEnabled()) found.push_back(camera);
  }
  return found;
}

void Camera::OnEnable() {
  // A repeated call neither lists the camera twice nor moves it back in the order that main() goes
  // by.
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Camera::OnDisable() { std::erase(Registry(), this); }

void Camera::SetFieldOfView(float degrees) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(degrees > 0.0f && degrees < 180.0f)) {
    Log::Warning(fmt::format("the camera of '{}' needs a field of view between 0 and 180 degrees, not {}; keeping {}",
                             name(), degrees, fieldOfView_));
    return;
  }
  fieldOfView_ = degrees;
}

void Camera::SetWidthFitAspect(float aspect) {
  if (!(aspect >= 0.0f && aspect < 100.0f)) {
    Log::Warning(fmt::format("the camera of '{}' needs a width-fit aspect from 0 (off) to 100, not {}; keeping {}",
                             name(), aspect, widthFitAspect_));
    return;
  }
  widthFitAspect_ = aspect;
}

// At 60 degrees with a fit aspect of 1 on 1080 x 1920 pixels (aspect 0.5625), the slope 0.577 is
// widened by 1.78 to 1.026, which gives about 91.5 degrees.
float Camera::viewFieldOfView() const { return 2.0f * std::atan(HalfHeightSlope()) * math::kRadToDeg; }

void Camera::SetClipPlanes(float nearDistance, float farDistance) {
  if (!(nearDistance > 0.0f && farDistance > nearDistance)) {
    Log::Warning(fmt::format("the camera of '{}' needs 0 < near < far, not near {} and far {}; keeping {} and {}",
                             name(), nearDistance, farDistance, near_, far_));
    return;
  }
  near_ = nearDistance;
  far_ = farDistance;
}

void Camera::SetViewportSize(const Vec2& pixels) {
  // At least one pixel each way keeps aspect() above zero and finite sizes from dividing by zero.
  if (!(pixels.x >= 1.0f && pixels.y >= 1.0f)) {
    Log::Warning(
        fmt::format("the camera of '{}' needs a viewport of at least 1 x 1 pixels, not {} x {}; keeping {} x {}",
                    name(), pixels.x, pixels.y, viewportSize_.x, viewportSize_.y));
    return;
  }
  viewportSize_ = pixels;
}

float Camera::HalfHeightSlope() const {
  // Narrower than the fit aspect: the half-width slope stays that of the fit aspect.
  const float widening = std::max(1.0f, widthFitAspect_ / aspect());
  return std::tan(0.5f * fieldOfView_ * math::kDegToRad) * widening;
}

Mat4 Camera::projectionMatrix() const {
  // glm::perspective takes the full angle in radians and halves it again, so the widened slope is
  // turned back into an angle first.
  return glm::perspective(2.0f * std::atan(HalfHeightSlope()), aspect(), near_, far_);
}

Mat4 Camera::viewMatrix() const {
  const Mat4 pose = glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
  // The inverse pose puts what lies ahead at +z; the flip comes after it, so a point 5 units ahead
  // ends at z = -5, where the projection expects it. The object's scale is left out of the pose.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Ray Camera::ScreenPointToRay(const Vec3& screenPoint) const {
  const float slope = HalfHeightSlope();
  // The point on the plane one unit in front of the camera, in the camera's own axes.
  const Vec3 local((2.0f * screenPoint.x / viewportSize_.x - 1.0f) * slope * aspect(),
                   (2.0f * screenPoint.y / viewportSize_.y - 1.0f) * slope, 1.0f);
  const Quat rotation = transform().rotation();
  Ray ray;
  // Because local.z is 1, scaling by near_ lands exactly on the near plane; normalising first
  // would put off-centre origins short of it.
  ray.origin = transform().position() + rotation * (local * near_);
  ray.direction = glm::normalize(rotation * local);
  return ray;
}

Vec3 Camera::WorldToScreenPoint(const Vec3& worldPoint) const {
  const Vec3 local = glm::inverse(transform().rotation()) * (worldPoint - transform().position());
  const float slope = HalfHeightSlope();
  // Avoids dividing by zero for a point level with the camera; the returned z is still the
  // unclamped distance.
  const float depth = std::abs(local.z) > 1e-12f ? local.z : 1e-12f;
  const float ndcX = local.x / (depth * slope * aspect());
  const float ndcY = local.y / (depth * slope);
  return {(ndcX + 1.0f) * 0.5f * viewportSize_.x, (ndcY + 1.0f) * 0.5f * viewportSize_.y, local.z};
}

}  // namespace engine
