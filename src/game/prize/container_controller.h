// ContainerController: the mould; breaking it throws its pieces and reveals a random statuette.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

namespace game {

class ContainerPart;
class OscarController;

// The level scene authors the pieces intact with kinematic bodies, and the statuettes and the
// pedestal inactive; breaking only ever activates them.
class ContainerController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Once per level: prepares a statuette drawn uniformly from oscarControllers, throws every piece
  // from the mould's position (radius 20), then shows the statuette and the pedestal. Without a
  // candidate statuette the prize is skipped with a warning. Later calls do nothing.
  void BrokeContainer();
  bool IsBroken() const { return broken_; }
  // The statuette shown by BrokeContainer, if any.
  OscarController* Prize() const { return prize_.Get(); }

  std::vector<engine::Ref<ContainerPart>> containerParts;
  float explosionForce = 500.0f;
  std::vector<engine::Ref<OscarController>> oscarControllers;
  engine::Ref<engine::SceneObject> postament;

  static constexpr float kExplosionRadius = 20.0f;

 private:
  OscarController* RandomPrize() const;

  bool broken_ = false;
  engine::Ref<OscarController> prize_;
};

}  // namespace game
