// RecordingVibrator: a vibrator for tests that remembers every call in order.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/vibrator.h"

namespace platform {

// Logs vibration and cancel calls instead of driving a motor, for a caller to read back through
// calls() and empty with Clear().
class RecordingVibrator final : public Vibrator {
 public:
  enum class CallKind { Duration, Pattern, Cancel };
  struct Call {
    CallKind kind = CallKind::Duration;
    std::int64_t milliseconds = 0;
    std::vector<std::int64_t> pattern;
    int repeat = -1;
  };

  bool HasVibrator() const override { return true; }
  void Vibrate(std::int64_t milliseconds) override;
  void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) override;
  void Cancel() override;

  // Refers to the live log, so later calls show up in it and Clear() empties it.
  const std::vector<Call>& calls() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
};

}  // namespace platform
