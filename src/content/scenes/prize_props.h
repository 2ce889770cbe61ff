// The prize stage's props of a level scene: the mould, the hammer, the pedestal and the statuettes.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {
class ContainerController;
class HummerController;
class OscarController;
}  // namespace game

namespace content {

class GameAssets;

// World positions (y up, the floor's top at y 0). The mould stands left of the forge; the hammer
// lies on the floor in front of its left side, is raised over the mould's left edge and strikes
// down onto the funnel.
struct PrizeLayout {
  engine::Vec3 mouldFloor{-13.0f, 0.0f, -5.0f};  // the centre of the mould's footprint, on the floor
  engine::Vec3 hammerRestGrip{-15.4f, 0.31f, -3.4f};
  float hammerRestYaw = 30.0f;  // degrees about y; the head lies on the floor towards the mould
  engine::Vec3 hammerRaisedGrip{-14.7f, 3.0f, -5.0f};
  float hammerRaisedPitch = 100.0f;                      // degrees about z: the handle up and a little back
  engine::Vec3 hammerStrikeGrip{-14.55f, 3.18f, -5.0f};  // handle level, head face on the funnel's rim
};

// What the level manager and the scene need of the props.
struct PrizeProps {
  game::HummerController* hummerController = nullptr;        // its object starts inactive
  game::ContainerController* containerController = nullptr;  // its object (the mould) starts inactive
  engine::SceneObject* pedestal = nullptr;                   // starts inactive; the break shows it
  std::vector<game::OscarController*> statuettes;            // each starts inactive
  engine::Vec3 mouldMouth{0.0f};     // world centre of the funnel's opening, where the pour goes in
  engine::Vec3 statuetteBase{0.0f};  // world point the statuette stands on (the pedestal's top)
};

inline constexpr int kMouldPieceCount = 10;  // four walls in two courses each, and the lid in two halves

// Builds the props under `parent` (a child "Prize" holds them), all inactive as the level scene
// starts: the mould of kMouldPieceCount kinematic pieces around the pedestal and the statuettes,
// the hammer with its three poses and a random head colour, the pedestal, and one statuette per
// statuette mesh.
PrizeProps BuildPrizeProps(engine::World& world, engine::SceneObject& parent, GameAssets& assets,
                           const PrizeLayout& layout = {});

}  // namespace content
