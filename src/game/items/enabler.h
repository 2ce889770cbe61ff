// Enabler: shows a list of scene objects together with its own object.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class SceneObject;
}

namespace game {

// Activates every listed object, in list order, each time it is enabled.
class Enabler : public engine::Component {
 public:
  void OnEnable() override;

  std::vector<engine::Ref<engine::SceneObject>> sceneObjects;
};

}  // namespace game
