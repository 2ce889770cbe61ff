// StarImageController: one star of the rating panel, tinted as earned or not.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"

namespace game {

class StarImageController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // A hidden star goes back to the not-earned tint.
  void OnDisable() override { SetImage(false); }

  void SetImage(bool active);

  engine::Ref<engine::Image> starImage;
  engine::Color activeColor;
  engine::Color unactiveColor;
};

}  // namespace game
