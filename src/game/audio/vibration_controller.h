// VibrationController: the game's static way to the device vibrator (a 30 ms buzz per landed item).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "platform/vibrator.h"

namespace game {

// One component in the start scene, its vibrator authored from the run's services. The static calls
// reach the VibrationController created last, for as long as it exists; each is traced as a
// `vibrate` event even when no controller is there to buzz.
class VibrationController : public engine::Component {
 public:
  // Becomes the controller that the static calls reach.
  void Awake() override;

  static void Vibrate(std::int64_t milliseconds);
  // A plain buzz of kDefaultMilliseconds.
  static void Vibrate();
  // pattern: milliseconds off, on, off, on, ...; repeat: index to loop back to, or -1 for once.
  static void Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
  static bool HasVibrator();
  static void Cancel();

  static constexpr std::int64_t kDefaultMilliseconds = 400;

  platform::Vibrator* vibrator = nullptr;  // authored: the run's vibrator; not owned

 private:
  // The live controller's vibrator; a do-nothing one, with a warning, when there is none to reach.
  static platform::Vibrator& Device();

  inline static engine::Ref<VibrationController> live_;
};

}  // namespace game
