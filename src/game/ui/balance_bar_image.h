// BalanceBarImage: one metal's segment of the recipe bar or the balance bar.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reference_check.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text_label.h"
#include "game/shared/metal_type.h"

namespace game {

// Its flexible width is the metal's share / 100 inside a horizontal layout; its optional label names
// the metal and its share, as far as the segment's width allows.
class BalanceBarImage : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override {
    check.Require("layoutElement", layoutElement);
  }
  engine::Ref<engine::LayoutElement> layoutElement;
  MetalType metalType = MetalType::Copper;
  engine::Ref<engine::TextLabel> label;
};

}  // namespace game
