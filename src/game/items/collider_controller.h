// ColliderController: switches one collider of an item on and off; on again each time it is enabled.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Collider;
}

namespace game {

class ColliderController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  void OnEnable() override { EnableCollider(true); }

  // Touches the collider only when its enabled flag differs.
  void EnableCollider(bool enable);

  engine::Ref<engine::Collider> collider;
};

}  // namespace game
