// The camera template that the game manager instantiates once at launch.
#pragma once

#include "engine/core/object_template.h"

namespace content {

class GameAssets;

// The game's camera with its CameraController, which registers itself in the assets.
engine::ObjectTemplate CameraTemplate(GameAssets& assets);

}  // namespace content
