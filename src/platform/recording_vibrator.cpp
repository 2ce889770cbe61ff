// Call log of the recording vibrator.
#include "platform/recording_vibrator.h"

namespace platform {

// Appends one entry per call, filling the fields a kind does not use with 0 milliseconds, an empty
// pattern or a repeat of -1.
void RecordingVibrator::Vibrate(std::int64_t milliseconds) {
  calls_.push_back({CallKind::Duration, milliseconds, {}, -1});
}

void RecordingVibrator::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
  calls_.push_back({CallKind::Pattern, 0, pattern, repeat});
}

void RecordingVibrator::Cancel() { calls_.push_back({CallKind::Cancel, 0, {}, -1}); }

}  // namespace platform
