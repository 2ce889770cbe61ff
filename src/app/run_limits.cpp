// RunLimits: game time, finished levels and frames.
#include "app/run_limits.h"

#include "engine/core/trace.h"

namespace app {

// Counts finished levels as their trace events arrive and compares them, the clock and the frame
// count with the limits. The sink holds this object's address, so the destructor must remove it.
RunLimits::RunLimits(std::optional<double> timeLimitSeconds, std::optional<int> levels, std::optional<int> frames)
    : timeLimitSeconds_(timeLimitSeconds), levels_(levels), frames_(frames) {
  traceSink_ = engine::Trace::AddSink([this](const engine::TraceEvent& event) {
    if (event.kind == "analytics" && event.fields.value("name", "") == "level_finish") ++finishedLevels_;
  });
}

RunLimits::~RunLimits() { engine::Trace::RemoveSink(traceSink_); }

bool RunLimits::Reached(const engine::World& world) const {
  if (frames_ && world.clock().frameCount >= *frames_) return true;
  if (timeLimitSeconds_ && engine::ToSeconds(world.clock().time) >= *timeLimitSeconds_) return true;
  // With no limit set, every test fails and the run goes on.
  return levels_ && finishedLevels_ >= *levels_;
}

}  // namespace app
