// HummerColorController: gives a shared material a random colour from a list each time it is enabled.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {
class Material;
}

namespace game {

class HummerColorController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  void OnEnable() override { RandomColor(); }

  // Sets the material's main colour to one of `colors`, drawn uniformly; an empty list or no
  // material leaves it as it is. Every renderer sharing the material changes with it.
  void RandomColor();

  std::vector<engine::Color> colors;
  std::shared_ptr<engine::Material> material;
};

}  // namespace game
