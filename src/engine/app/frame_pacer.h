// FramePacer: keeps a windowed run to the display's rate where presenting a frame does not wait
// for the display (no vsync, such as SDL's offscreen driver), so a still screen costs little.
#pragma once

#include "engine/core/game_clock.h"

namespace engine {

class FramePacer {
 public:
  // `period`: the display's frame time, above 0.
  explicit FramePacer(Micros period) : period_(period) {}

  // The first frame starts at the wall time `now`, and the second one period later. Without it,
  // the second frame follows the first at once.
  void Start(Micros now) { nextStart_ = now; }
  // Called once a frame has been presented, with the wall time `now`: how long to wait before the
  // next frame starts. Frames start one period apart; a frame that ran long is followed at once and
  // the schedule starts again from it, rather than catching up with a burst of quick frames.
  Micros WaitAfterFrame(Micros now);

 private:
  Micros period_;
  Micros nextStart_ = 0;  // when the frame last presented started
};

}  // namespace engine
