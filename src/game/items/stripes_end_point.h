// StripesEndPoint: moves the belt's stripes and puts each one back at the start when it arrives here.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
}

namespace game {

class AllTimeObjectReference;
class CurrentLevelInfo;

// Sits on the trigger volume at the end of the belt. Starts the conveyor sound each time it is
// enabled; the level's end stops it.
class StripesEndPoint : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  void OnEnable() override;
  // Every stripe one step along its own -x axis at the level's conveyor speed.
  void FixedUpdate() override;
  // A stripe (tag "Stripe") arriving is MoveStripe; anything else is ignored.
  void OnTriggerEnter(engine::Collider& other) override;

  // Swaps entries 0 and 1, then puts the new entry 1 (the stripe that arrived) at spawnPoint.
  void MoveStripe();

  static constexpr std::string_view kStripeTag = "Stripe";

  CurrentLevelInfo* currentLevelInfo = nullptr;
  std::vector<engine::Ref<engine::SceneObject>> stripesObjList;
  engine::Ref<engine::SceneObject> spawnPoint;
  AllTimeObjectReference* allTimeObjectReference = nullptr;  // gives the sound player
};

}  // namespace game
