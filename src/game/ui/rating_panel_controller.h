// RatingPanelController: lights as many stars as the player earned, each time the panel is shown.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace game {

class CurrentPlayerScore;
class StarImageController;

class RatingPanelController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  void OnEnable() override { EnableStartImage(); }

  // Shows starObject and lights the first StarsCount stars; the others keep the tint they reset to
  // when they were last hidden.
  void EnableStartImage();

  std::vector<engine::Ref<StarImageController>> starsControllers;  // in lighting order; three
  CurrentPlayerScore* currentPlayerScore = nullptr;
  engine::Ref<engine::SceneObject> starObject;
};

}  // namespace game
