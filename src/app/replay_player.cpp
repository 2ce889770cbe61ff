// ReplayPlayer: recorded input queued by physics step, on the recorded screen size.
#include "app/replay_player.h"

#include <utility>

#include "engine/app/frame_trace.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

namespace app {

ReplayPlayer::ReplayPlayer(engine::World& world, ReplayTrace trace, bool untilRecordingEnds)
    : world_(world),
      trace_(std::move(trace)),
      untilRecordingEnds_(untilRecordingEnds),
      canvas_(trace_.header().canvas) {
  ApplyCanvas();
}

void ReplayPlayer::BeforeFrame() {
  if (Finished()) return;
  auto* ui = world_.GetSystem<engine::UiSystem>();
  const auto& inputs = trace_.inputs();
  const auto& frames = trace_.frames();
  // A headless frame runs one step, so everything recorded before that step goes into it.
  const std::int64_t step = world_.clock().physicsStepCount;
  const std::size_t end = frames.empty() ? inputs.size() : frames[nextFrame_].inputsEnd;
  for (; next_ < end && (!frames.empty() || inputs[next_].step <= step); ++next_) {
    canvas_ = inputs[next_].canvas;
    if (ui != nullptr) ui->QueuePointer(inputs[next_].event);
  }
  ApplyCanvas();
  if (frames.empty()) return;
  frameLength_ = frames[nextFrame_++].length;
  // The replay's trace keeps the frames, so that it can be replayed in turn.
  engine::TraceFrame(world_, frameLength_);
}

bool ReplayPlayer::Finished() const {
  if (!trace_.frames().empty()) return nextFrame_ >= trace_.frames().size();
  return untilRecordingEnds_ && world_.clock().time >= trace_.end();
}

void ReplayPlayer::ApplyCanvas() {
  if (auto* ui = world_.GetSystem<engine::UiSystem>()) ui->SetScreenSize(canvas_);
  // Cameras come and go with the scenes; each one sees the recorded screen.
  for (engine::Camera* camera : engine::Camera::AllCameras(world_)) camera->SetViewportSize(canvas_);
}

}  // namespace app
