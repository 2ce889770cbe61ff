// ControllerVibrator: the desktop's vibrator, a connected game controller's rumble.
#pragma once

#include "engine/app/controller_rumble.h"
#include "platform/vibrator.h"

namespace app {

// Passes vibrator calls straight on to a controller's rumble and keeps no state of its own, so
// whether a vibrator is present is asked afresh each time.
class ControllerVibrator final : public platform::Vibrator {
 public:
  explicit ControllerVibrator(engine::ControllerRumble& rumble) : rumble_(rumble) {}

  bool HasVibrator() const override { return rumble_.HasController(); }
  void Vibrate(std::int64_t milliseconds) override { rumble_.Rumble(milliseconds); }
  void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) override { rumble_.Play(pattern, repeat); }
  void Cancel() override { rumble_.Stop(); }

 private:
  // Borrowed, not owned: it must outlive this object.
  engine::ControllerRumble& rumble_;
};

}  // namespace app
