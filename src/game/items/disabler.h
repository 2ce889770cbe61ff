// Disabler: hides a list of scene objects together with its own object.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
}

namespace game {

// Deactivates every listed object, in list order, when it is disabled.
class Disabler : public engine::Component {
 public:
  void OnDisable() override;

  std::vector<engine::Ref<engine::SceneObject>> sceneObjects;
};

}  // namespace game
