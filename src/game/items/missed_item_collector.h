// MissedItemCollector: a trigger volume over the floor that returns items which landed there.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace game {

class ItemController;

// A thrown item that misses the basket falls to the floor; restTime seconds after it enters this
// volume it is deactivated and free for the pool again, unless it has meanwhile landed in the
// basket. With a restTime of 0, under the floor, it catches whatever falls past the floor's edge.
class MissedItemCollector : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

  float restTime = 1.0f;  // seconds the player sees a missed item lie before it goes

 private:
  engine::Sequence CollectAfterRest(engine::Ref<ItemController> item);
};

}  // namespace game
