// Vibrator: the device's vibration motor, and NullVibrator for machines without one.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class Vibrator {
 public:
  virtual ~Vibrator() = default;

  virtual bool HasVibrator() const = 0;
  // Buzzes for that many milliseconds.
  virtual void Vibrate(std::int64_t milliseconds) = 0;
  // pattern: milliseconds off, on, off, on, ... starting with a pause; repeat: the index to loop back
  // to at the end, or -1 to play the pattern once.
  virtual void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) = 0;
  // Stops a buzz or pattern in progress.
  virtual void Cancel() = 0;
};

// Every call does nothing.
class NullVibrator final : public Vibrator {
 public:
  bool HasVibrator() const override { return false; }
  void Vibrate(std::int64_t) override {}
  void Vibrate(const std::vector<std::int64_t>&, int) override {}
  void Cancel() override {}
};

}  // namespace platform
