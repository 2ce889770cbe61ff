// A mould piece's reaction to the blow.
#include "game/prize/container_part.h"

#include <tuple>

#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"

namespace game {

// Reacts to the explosion in a fixed order: free the body, push it, then start the timer that
// hides the piece. A piece without a body is not thrown but still vanishes.
void ContainerPart::OnEnable() { rigidbody = GetComponent<engine::RigidBody>(); }

void ContainerPart::ReactionToExplosion(float explosionForce, const engine::Vec3& explosionPosition, float radius) {
  // Has to come before the push, since forces do not move a kinematic body.
  EnableRigidbody();
  if (rigidbody) rigidbody->AddExplosionForce(explosionForce, explosionPosition, radius);
  std::ignore = StartSequence(DisablePartAfterPause());  // one-shot: ends with the piece
}

void ContainerPart::EnableRigidbody() {
  if (rigidbody) rigidbody->SetIsKinematic(false);
}

engine::Sequence ContainerPart::DisablePartAfterPause() {
  co_await engine::Wait(vanishPause);
  sceneObject().SetActive(false);
}

}  // namespace game
