// Forwarding of vibration calls to the installed platform vibrator, with their trace events.
#include "game/audio/vibration_controller.h"

#include "game/audio/sound_trace.h"

namespace game {
namespace {

platform::Vibrator* installed = nullptr;

}  // namespace

void VibrationController::SetVibrator(platform::Vibrator* vibrator) { installed = vibrator; }

platform::Vibrator& VibrationController::Device() {
  static platform::NoVibrator none;
  return installed != nullptr ? *installed : none;
}

void VibrationController::Vibrate(std::int64_t milliseconds) {
  TraceVibrate(milliseconds);
  Device().Vibrate(milliseconds);
}

void VibrationController::Vibrate() { Vibrate(kDefaultMilliseconds); }

void VibrationController::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
  // The trace gives the buzzing time of one pass: the odd entries.
  std::int64_t buzzing = 0;
  for (std::size_t i = 1; i < pattern.size(); i += 2) buzzing += pattern[i];
  TraceVibrate(buzzing);
  Device().Vibrate(pattern, repeat);
}

bool VibrationController::HasVibrator() { return Device().HasVibrator(); }

void VibrationController::Cancel() { Device().Cancel(); }

}  // namespace game
