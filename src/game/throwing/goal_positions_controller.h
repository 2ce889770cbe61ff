// GoalPositionsController: the point inside the basket that every throw aims at.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
}

namespace game {

class CurrentSingleScriptsContainer;

// One per level scene; registers itself when it is created.
class GoalPositionsController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  void Awake() override;

  // The world position of mainGoalPosition; this object's own position when it is unset.
  engine::Vec3 GetMainGoalPosition() const;

  engine::Ref<engine::SceneObject> mainGoalPosition;
  CurrentSingleScriptsContainer* currentSingleScriptsContainer = nullptr;
};

}  // namespace game
