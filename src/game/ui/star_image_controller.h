// StarImageController: one star of the rating panel, tinted as earned or not, popping as it lights.
#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/ui/image.h"

namespace game {

class StarImageController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // A hidden star goes back to the not-earned tint and its resting size.
  void OnDisable() override { SetImage(false); }

  // Earned: activeColor, and the star's rectangle (if it has one) grows by popSize and shrinks back
  // over popSeconds of game time. Not earned: unactiveColor at the resting size.
  void SetImage(bool active);

  engine::Ref<engine::Image> starImage;
  engine::Color activeColor;
  engine::Color unactiveColor;
  float popSize = 0.0f;  // reference pixels; 0: no pop
  float popSeconds = 0.25f;

 private:
  engine::Sequence Pop();

  engine::SequenceHandle pop_;
  bool restKnown_ = false;
  engine::Vec2 restSize_{0.0f};
};

}  // namespace game
