// TraceFrame: a real-time frame goes into the trace, so that a replay can run the very same frames.
#pragma once

#include "engine/core/game_clock.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"

namespace engine {

// Just before the frame runs: the event's `t` is the time the frame starts from, `delta` its length
// in seconds (whole microseconds). A paused world runs no frame, so none is traced; a headless frame
// is always one physics step and is not traced either.
inline void TraceFrame(const World& world, Micros delta) {
  if (!world.IsPaused() && Trace::HasSinks()) Trace::Emit("frame", {{"delta", ToSeconds(delta)}});
}

}  // namespace engine
