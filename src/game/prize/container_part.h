// ContainerPart: one piece of the mould; the explosion throws it and it vanishes a moment later.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "game/prize/i_react_to_explosion.h"

namespace engine {
class RigidBody;
}

namespace game {

// The piece's body is kinematic until the explosion; afterwards physics moves it, and vanishPause
// seconds later (3 s unless authored otherwise) the piece is deactivated wherever it is, at rest or
// not.
class ContainerPart : public engine::Component, public IReactToExplosion {
 public:
  // Looks up the rigid body on the same scene object.
  void OnEnable() override;

  // Makes the body dynamic, pushes it away from the centre and starts the vanishing.
  void ReactionToExplosion(float explosionForce, const engine::Vec3& explosionPosition, float radius) override;

  engine::Ref<engine::RigidBody> rigidbody;

  static constexpr float kVanishPause = 3.0f;  // seconds
  // Pieces that would fall back into the prize's view (the lid over the statuette) go sooner.
  float vanishPause = kVanishPause;

 private:
  void EnableRigidbody();
  engine::Sequence DisablePartAfterPause();
};

}  // namespace game
