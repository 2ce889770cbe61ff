// Camera: a perspective view from its scene object, with rays through screen points and back.
//
// The camera looks along its transform's forward axis (+z) with its up axis (+y) up the screen
// and its right axis (+x) to the right. Screen points are in pixels of the viewport, origin at
// the bottom-left corner. viewMatrix() maps the world to GL view space (looking down -z), which
// mirrors z: seen through this camera, triangles that wind clockwise in world space face it.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  ~Camera() override;

  // The first enabled camera on an active object of the current world (in the order they were
  // enabled), or none.
  static Camera* main();
  // Enabled cameras of `world` on active objects, in the order they were enabled.
  static std::vector<Camera*> AllCameras(const World& world);

  // Vertical field of view in degrees, in (0, 180), on screens at least as wide as widthFitAspect().
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  // The narrowest aspect (width / height) whose horizontal view the camera keeps: on a narrower
  // screen the vertical view widens instead, so what is beside the middle stays on screen. 0, the
  // default, keeps the vertical field of view on every screen.
  float widthFitAspect() const { return widthFitAspect_; }
  void SetWidthFitAspect(float aspect);
  // The vertical field of view drawn on the current viewport, in degrees.
  float viewFieldOfView() const;
  // Distances along the forward axis; 0 < near < far.
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  void SetClipPlanes(float nearDistance, float farDistance);
  // The screen area the camera draws to, in pixels; the runtime sets it to the window's size.
  const Vec2& viewportSize() const { return viewportSize_; }
  void SetViewportSize(const Vec2& pixels);
  float aspect() const { return viewportSize_.x / viewportSize_.y; }

  // GL conventions: clip space z in [-1, 1].
  Mat4 projectionMatrix() const;
  Mat4 viewMatrix() const;

  // From the near plane through the screen point (x, y in pixels; z is ignored).
  Ray ScreenPointToRay(const Vec3& screenPoint) const;
  // x, y in pixels; z is the distance in front of the camera along its forward axis (negative
  // behind it, where x and y mean nothing).
  Vec3 WorldToScreenPoint(const Vec3& worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float HalfHeightSlope() const;  // tan(fieldOfView / 2)

  float fieldOfView_ = 60.0f;
  float widthFitAspect_ = 0.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  Vec2 viewportSize_{1080.0f, 1920.0f};
};

}  // namespace engine
