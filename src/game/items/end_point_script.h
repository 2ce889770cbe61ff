// EndPointScript: a trigger volume that sends every item entering it back to the pool.
#pragma once

#include "engine/core/component.h"

namespace game {

// At the end of the belt. Deactivating a riding item parks it at the origin in InWait, free for the
// pool again; stripes (tag "Stripe") pass.
class EndPointScript : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
