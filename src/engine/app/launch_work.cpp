// LaunchWork: a list that waits out the launch frames.
#include "engine/app/launch_work.h"

#include <utility>

namespace engine {

void LaunchWork::Add(std::function<void()> work) {
  if (framesBefore_ > kLaunchFrames) {
    work();
    return;
  }
  waiting_.push_back(std::move(work));
}

void LaunchWork::BeforeFrame() {
  if (framesBefore_ > kLaunchFrames) return;
  if (++framesBefore_ <= kLaunchFrames) return;
  // Work may add work, which then runs at once.
  for (auto& work : std::exchange(waiting_, {})) work();
}

}  // namespace engine
