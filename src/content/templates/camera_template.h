// The camera template that the game manager instantiates once at launch.
#pragma once

#include "engine/core/world.h"

namespace content {

engine::ObjectTemplate CameraTemplate();

}  // namespace content
