// RaycastHit and the filters of physics queries: which layers count and whether triggers do.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Collider;
class SceneObject;

// One bit per scene-object layer (0 to 31).
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }

// Whether a query reports trigger colliders; by default it does.
enum class QueryTriggers { Hit, Ignore };

// The first thing a ray met. The pointers stay valid until the end of the frame of the query
// (objects are freed only at the end of a frame).
struct RaycastHit {
  Collider* collider = nullptr;
  SceneObject* sceneObject = nullptr;
  Vec3 point{0.0f};   // world space
  Vec3 normal{0.0f};  // unit, world space, facing the ray
  float distance = 0.0f;
};

}  // namespace engine
