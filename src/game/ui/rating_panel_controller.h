// RatingPanelController: lights as many stars as the player earned, one after another, each time the
// panel is shown.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"

namespace game {

class CurrentPlayerScore;
class StarImageController;

class RatingPanelController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  void OnEnable() override { EnableStartImage(); }

  // Shows starObject and lights the first StarsCount stars in turn, one every starInterval seconds
  // of game time, the first after one interval; the others keep the tint they reset to when they
  // were last hidden. Showing the panel again starts the sequence afresh.
  void EnableStartImage();

  std::vector<engine::Ref<StarImageController>> starsControllers;  // in lighting order; three
  CurrentPlayerScore* currentPlayerScore = nullptr;
  engine::Ref<engine::SceneObject> starObject;
  float starInterval = 0.4f;

 private:
  engine::Sequence LightStarsInTurn(int count);

  engine::SequenceHandle lighting_;
};

}  // namespace game
