// Items that reach the end of the belt leave the scene.
#include "game/items/end_point_script.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/items/stripes_end_point.h"

namespace game {

void EndPointScript::OnTriggerEnter(engine::Collider& other) {
  if (other.sceneObject().tag() != StripesEndPoint::kStripeTag) other.sceneObject().SetActive(false);
}

}  // namespace game
