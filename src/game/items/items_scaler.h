// ItemsScaler: shrinks an item's model smoothly as the basket melts.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace engine {
class SceneObject;
}

namespace game {

class ItemsScaler : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Captures the model's local scale as the size melting starts from.
  void OnEnable() override;

  // fraction 0 to 1: glides the model to originalScale × (1 − fraction ÷ 3) over one second of
  // physics time. Earlier glides are not stopped and run on alongside until they finish.
  void DecreaseScale(float fraction);

  engine::Vec3 originalScale{1.0f};
  engine::Ref<engine::SceneObject> childTransform;  // the item's model

 private:
  engine::Sequence ChangeScaleInterpolateCoroutine(engine::Vec3 newScale);
};

}  // namespace game
