// The vibrator of a run that is seen, for this build: a desktop window or a web page.
#pragma once

#include <memory>

#include "engine/core/world.h"
#include "platform/vibrator.h"

namespace app {

// Desktop: a game controller's rumble (a system it adds to `world`). Web page: navigator.vibrate.
std::unique_ptr<platform::Vibrator> OpenWindowedVibrator(engine::World& world);

}  // namespace app
