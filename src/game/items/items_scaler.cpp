// The shrink of a melting item's model.
#include "game/items/items_scaler.h"

#include <tuple>

#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "engine/core/tween.h"

namespace game {

// Shrinks the model in one-second glides whose target is computed from the scale captured on
// enable, so repeated calls do not compound.
void ItemsScaler::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("childTransform", childTransform);
}

void ItemsScaler::OnEnable() {
  if (childTransform) originalScale = childTransform->transform().localScale();
}

void ItemsScaler::DecreaseScale(float fraction) {
  if (!childTransform) return;
  // A fraction of 0.5 gives a factor of about 0.83, and 1 gives two thirds.
  std::ignore = StartSequence(ChangeScaleInterpolateCoroutine(originalScale * (1.0f - fraction / 3.0f)));
}

engine::Sequence ItemsScaler::ChangeScaleInterpolateCoroutine(engine::Vec3 newScale) {
  // Starting from the present scale rather than originalScale avoids a jump when melting advances
  // in mid-glide.
  const engine::Vec3 start = childTransform->transform().localScale();
  return engine::Tween(1.0, [this, start, newScale](float t) {
    if (childTransform) childTransform->transform().SetLocalScale(engine::math::Lerp(start, newScale, t));
  });
}

}  // namespace game
