// RumblePattern: walking a vibration pattern along game time.
#include "engine/app/rumble_pattern.h"

#include <numeric>

namespace engine {

// Keeps a cursor into the pattern and the time its next entry starts; Advance moves both up to
// `now` and empties the pattern at its end, which is what IsPlaying reads.
RumblePattern::RumblePattern(std::vector<std::int64_t> pattern, int repeat, Micros start)
    : pattern_(std::move(pattern)), nextAt_(start) {
  // A loop of zero length would never move past `now`, and Advance would not return.
  if (repeat >= 0 && repeat < static_cast<int>(pattern_.size()) &&
      std::accumulate(pattern_.begin() + repeat, pattern_.end(), std::int64_t{0}) > 0) {
    repeat_ = repeat;
  }
}

std::vector<std::int64_t> RumblePattern::Advance(Micros now) {
  std::vector<std::int64_t> buzzes;
  // For {0, 100, 50, 200} started at 0, Advance(150000) returns {100, 200} and ends the pattern.
  while (!pattern_.empty() && nextAt_ <= now) {
    const std::int64_t length = std::max<std::int64_t>(pattern_[next_], 0);
    if (next_ % 2 == 1 && length > 0) buzzes.push_back(length);
    nextAt_ += length * 1000;
    if (++next_ < pattern_.size()) continue;
    if (repeat_ < 0) {
      pattern_.clear();
    } else {
      next_ = static_cast<std::size_t>(repeat_);
    }
  }
  return buzzes;
}

}  // namespace engine
