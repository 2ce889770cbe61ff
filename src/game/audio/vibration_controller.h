// VibrationController: the game's static way to the device vibrator (a 30 ms buzz per landed item).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/vibrator.h"

namespace game {

class VibrationController {
 public:
  VibrationController() = delete;

  // The platform's vibrator, set by the application at start; not owned. Without one every call
  // does nothing.
  static void SetVibrator(platform::Vibrator* vibrator);

  static void Vibrate(std::int64_t milliseconds);
  // A plain buzz of kDefaultMilliseconds.
  static void Vibrate();
  // pattern: milliseconds off, on, off, on, ...; repeat: index to loop back to, or -1 for once.
  static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
  static bool HasVibrator();
  static void Cancel();

  static constexpr std::int64_t kDefaultMilliseconds = 400;

 private:
  static platform::Vibrator& Device();
};

}  // namespace game
