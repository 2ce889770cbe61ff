// RumblePattern: when the buzzes of a vibration pattern fall due, in game time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/game_clock.h"

namespace engine {

// A pattern is milliseconds off, on, off, on, ... starting with a pause; `repeat` is the index to
// loop back to at its end, or -1 to play it once. A loop without any length plays once.
class RumblePattern {
 public:
  RumblePattern() = default;
  RumblePattern(std::vector<std::int64_t> pattern, int repeat, Micros start);

  bool IsPlaying() const { return !pattern_.empty(); }
  // Lengths in milliseconds of the buzzes that begin at or before `now`, in order.
  std::vector<std::int64_t> Advance(Micros now);

 private:
  std::vector<std::int64_t> pattern_;
  int repeat_ = -1;
  std::size_t next_ = 0;
  Micros nextAt_ = 0;
};

}  // namespace engine
