// The endless belt: stripes ride and loop.
#include "game/items/stripes_end_point.h"

#include <tuple>
#include <utility>

#include "engine/core/game_clock.h"
#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/shared/all_time_object_reference.h"
#include "game/shared/current_level_info.h"

namespace game {

// Moves the stripes every physics step and recycles one when a stripe enters this trigger.
// MoveStripe does not look at which stripe arrived: it takes entry 0 to be the one in front, so
// the list order must match the order on the belt.
void StripesEndPoint::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("currentLevelInfo", currentLevelInfo);
  check.Require("spawnPoint", spawnPoint);
  check.Require("allTimeObjectReference", allTimeObjectReference);
}

void StripesEndPoint::OnEnable() {
  if (allTimeObjectReference && allTimeObjectReference->SoundPlayer) {
    std::ignore = StartSequence(allTimeObjectReference->SoundPlayer->PlaySound(SoundType::Conveyor));
  }
}

void StripesEndPoint::FixedUpdate() {
  if (!currentLevelInfo || !currentLevelInfo->LevelInfo) return;
  const float distance = engine::Time::fixedDeltaTime * currentLevelInfo->LevelInfo->conveyorSpeed;
  for (const engine::Ref<engine::SceneObject>& stripe : stripesObjList) {
    if (stripe) stripe->transform().Translate({-distance, 0.0f, 0.0f});
  }
}

void StripesEndPoint::OnTriggerEnter(engine::Collider& other) {
  if (other.sceneObject().tag() == kStripeTag) MoveStripe();
}

void StripesEndPoint::MoveStripe() {
  // Entries past the second ride along in FixedUpdate but are not sent back by this method.
  if (stripesObjList.size() < 2) return;
  std::swap(stripesObjList[0], stripesObjList[1]);
  // With A and B in the list, the swap gives B, A and A returns to the start; the next arrival
  // then recycles B.
  if (stripesObjList[1] && spawnPoint) stripesObjList[1]->transform().SetPosition(spawnPoint->transform().position());
}

}  // namespace game
