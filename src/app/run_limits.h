// RunLimits: when a run stops, by game time (--time-limit), finished levels (--levels) or frames
// (--frames).
#pragma once

#include <optional>

#include "engine/core/world.h"

namespace app {

class RunLimits {
 public:
  // Counts finished levels from the "level_finish" analytics events of the trace.
  RunLimits(std::optional<double> timeLimitSeconds, std::optional<int> levels, std::optional<int> frames);
  ~RunLimits();
  RunLimits(const RunLimits&) = delete;
  RunLimits& operator=(const RunLimits&) = delete;

  bool Reached(const engine::World& world) const;
  int finishedLevels() const { return finishedLevels_; }

 private:
  std::optional<double> timeLimitSeconds_;
  std::optional<int> levels_;
  std::optional<int> frames_;
  int finishedLevels_ = 0;
  int traceSink_ = 0;
};

}  // namespace app
