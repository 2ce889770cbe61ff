// Forwarding of vibration calls to the live controller's vibrator, with their trace events.
#include "game/audio/vibration_controller.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_trace.h"
#include "platform/services.h"

namespace game {

// Routes vibration calls to the vibrator of the controller that woke last. Each Awake overwrites
// live_, and Device() resolves it anew per call, logging a warning and falling back to
// StandInVibrator() when there is no controller or no vibrator. The Vibrate calls trace before
// they reach the device, so a dropped buzz still shows in the trace.
void VibrationController::Awake() { live_ = this; }

platform::Vibrator& VibrationController::Device() {
  VibrationController* live = live_.Get();
  if (live == nullptr) {
    engine::Log::Warning(
        "a vibration was dropped: no VibrationController component exists; add one to the start scene");
  } else if (live->vibrator == nullptr) {
    engine::Log::Warning(fmt::format(
        "a vibration was dropped: VibrationController on '{}' has no vibrator; author its vibrator field with the "
        "run's vibrator service",
        live->sceneObject().name()));
  } else {
    return *live->vibrator;
  }
  return platform::Services::StandInVibrator();
}

void VibrationController::Vibrate(std::int64_t milliseconds) {
  TraceVibrate(milliseconds);
  Device().Vibrate(milliseconds);
}

void VibrationController::Vibrate() { Vibrate(kDefaultMilliseconds); }

void VibrationController::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
  // The trace gives the buzzing time of one pass: the odd entries.
  std::int64_t buzzing = 0;
  // For {0, 100, 50, 200} this gives 100 + 200 = 300; an empty or one-entry pattern gives 0, and
  // repeat is not counted.
  for (std::size_t i = 1; i < pattern.size(); i += 2) buzzing += pattern[i];
  TraceVibrate(buzzing);
  Device().Vibrate(pattern, repeat);
}

// Reads live_ directly instead of using Device(), so a mere query logs no warning and is false
// without a live vibrator.
bool VibrationController::HasVibrator() {
  VibrationController* live = live_.Get();
  return live != nullptr && live->vibrator != nullptr && live->vibrator->HasVibrator();
}

void VibrationController::Cancel() { Device().Cancel(); }

}  // namespace game
