// ReplayPlayer: feeds a recorded trace's input back into the world at the physics steps it came before.
#pragma once

#include <cstddef>

#include "app/replay_trace.h"
#include "engine/core/world.h"

namespace app {

// A headless recording is played one physics step per frame, its input queued before the step it
// came before. A recording from a window or a page is played frame by frame with the recorded
// frame lengths, each frame's input queued before it, so that its steps, timed waits and scene
// loads fall where they fell. The replay's screen is the recorded one: its size goes to the UI and
// to every camera, as a window's would, so that recorded positions hit what they hit.
class ReplayPlayer {
 public:
  // `untilRecordingEnds`: a headless recording stops at the game time of its last line (a run with no
  // limit, ended by a signal or cut short); with a limit the run stops there instead, as the
  // recorded one did, or past the recording's end with no more input.
  ReplayPlayer(engine::World& world, ReplayTrace trace, bool untilRecordingEnds);

  const ReplayTrace& trace() const { return trace_; }
  // Before each frame: queues the frame's input.
  void BeforeFrame();
  // The length of the frame BeforeFrame prepared.
  engine::Micros FrameLength() const { return frameLength_; }
  // True once every recorded frame has run, or the world has reached the game time of the
  // recording's last line where that is the end.
  bool Finished() const;

 private:
  void ApplyCanvas();

  engine::World& world_;
  ReplayTrace trace_;
  bool untilRecordingEnds_;
  std::size_t next_ = 0;       // the first input not yet queued
  std::size_t nextFrame_ = 0;  // of a recording with frames
  engine::Micros frameLength_ = engine::kFixedStepMicros;
  engine::Vec2 canvas_;
};

}  // namespace app
