// BrowserVibrator on navigator.vibrate, which takes a duration or a list of on and off durations.
#include "platform/browser_vibrator.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <limits>

extern "C" int scrapcast_has_vibrator();

namespace platform {
namespace {

// A browser's pattern starts with a buzz and cannot repeat: the leading pause becomes a zero-length
// buzz before it, and a repeating pattern is played out to about ten seconds.
std::vector<int> BrowserPattern(const std::vector<std::int64_t>& pattern, int repeat) {
  // Each step is clamped to what an int holds: about 24 days.
  std::vector<int> steps{0};
  for (const std::int64_t step : pattern)
    steps.push_back(static_cast<int>(std::clamp<std::int64_t>(step, 0, std::numeric_limits<int>::max())));
  if (repeat < 0 || repeat >= static_cast<int>(pattern.size())) return steps;
  const std::vector<int> repeated(steps.begin() + 1 + repeat, steps.end());
  double repeatedTotal = 0.0;
  for (const int step : repeated) repeatedTotal += step;
  if (repeatedTotal <= 0.0) return steps;
  constexpr double kRepeatMilliseconds = 10000.0;
  for (double total = 0.0; total < kRepeatMilliseconds; total += repeatedTotal)
    steps.insert(steps.end(), repeated.begin(), repeated.end());
  return steps;
}

}  // namespace

bool BrowserVibrator::HasVibrator() const { return scrapcast_has_vibrator() != 0; }

void BrowserVibrator::Vibrate(std::int64_t milliseconds) {
  if (milliseconds <= 0 || !HasVibrator()) return;
  emscripten_vibrate(static_cast<int>(std::min<std::int64_t>(milliseconds, std::numeric_limits<int>::max())));
}

void BrowserVibrator::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
  if (pattern.empty() || !HasVibrator()) return;
  std::vector<int> steps = BrowserPattern(pattern, repeat);
  emscripten_vibrate_pattern(steps.data(), static_cast<int>(steps.size()));
}

void BrowserVibrator::Cancel() {
  if (HasVibrator()) emscripten_vibrate(0);
}

}  // namespace platform
