// IReactToExplosion: what a piece of the mould does when the mould is broken.
#pragma once

#include "engine/core/math.h"

namespace game {

class IReactToExplosion {
 public:
  virtual ~IReactToExplosion() = default;
  // `explosionForce` at world point `explosionPosition`, fading to nothing at `radius`.
  virtual void ReactionToExplosion(float explosionForce, const engine::Vec3& explosionPosition, float radius) = 0;
};

}  // namespace game
