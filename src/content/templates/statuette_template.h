// The candidate statuettes of the prize: model, own material, colour-and-cut controller and sparkle.
#pragma once

#include <memory>

#include "engine/core/math.h"

namespace engine {
class Mesh;
class SceneObject;
}  // namespace engine

namespace game {
class OscarController;
}

namespace content {

class GameAssets;

// A statuette drawn with `mesh` under `parent` at the local position, inactive: a "lit" material
// of its own (white, so the colour texture shows as it is), an OscarController wired to the run's
// colours, level and score, and an inactive child "Sparkle" with a looping particle effect that the
// controller shows when the statuette is.
game::OscarController& BuildStatuette(engine::SceneObject& parent, std::shared_ptr<const engine::Mesh> mesh,
                                      const engine::Vec3& localPosition, GameAssets& assets);

}  // namespace content
