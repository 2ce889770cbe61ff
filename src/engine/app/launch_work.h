// LaunchWork: work that nobody needs before the game can be played, held until the launch's frames
// have been shown.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/launch_frames.h"

namespace engine {

class LaunchWork {
 public:
  // Runs `work` before the first frame after the launch frames, or at once when that has begun.
  void Add(std::function<void()> work);
  // Called before each frame of a run that goes on, so that a run ending with the launch frames
  // never does the work. Before the first frame after the launch frames, runs what waits, in order.
  void BeforeFrame();

 private:
  int framesBefore_ = 0;  // frames begun, up to the launch frames
  std::vector<std::function<void()>> waiting_;
};

}  // namespace engine
