// MeltingItem: makes an item's model glow red as the basket melts.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class MeltingItem : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // rChanel 0 to 1: the emission colour of the renderer's own material becomes (rChanel, 0, 0, 1).
  void EmmitionChange(float rChanel);

  engine::Ref<engine::MeshRenderer> itemRenderer;
};

}  // namespace game
