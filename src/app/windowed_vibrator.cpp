// The desktop's windowed vibrator: a game controller's rumble.
#include "app/windowed_vibrator.h"

#include "app/controller_vibrator.h"
#include "engine/app/controller_rumble.h"

namespace app {

std::unique_ptr<platform::Vibrator> OpenWindowedVibrator(engine::World& world) {
  return std::make_unique<ControllerVibrator>(world.AddSystem<engine::ControllerRumble>());
}

}  // namespace app
