// BrowserVibrator: the phone's vibration motor through the page's navigator.vibrate, where the browser has it.
#pragma once

#include "platform/vibrator.h"

namespace platform {

class BrowserVibrator final : public Vibrator {
 public:
  // False in browsers without navigator.vibrate (desktop and iPhone browsers); every call then does nothing.
  bool HasVibrator() const override;
  void Vibrate(std::int64_t milliseconds) override;
  void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) override;
  void Cancel() override;
};

}  // namespace platform
