// StageScreenshots: named PNG files of every stage, taken once its viewpoint has settled.
#include "app/stage_screenshots.h"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/trace.h"
#include "engine/render/render_system.h"

namespace app {

// Saves a picture for stages announced by trace events. The sink only queues a name; AfterFrame,
// called after a frame is drawn, waits for the view to settle and writes the file, and Finish
// writes the one still pending when the run ends. Two names at most are held, the pending stage
// and the next.
std::unique_ptr<StageScreenshots> StageScreenshots::Open(const std::string& directory, std::string& error) {
  std::error_code failure;
  std::filesystem::create_directories(directory, failure);
  if (failure || !std::filesystem::is_directory(directory)) {
    error = fmt::format("cannot make the screenshot folder {}: {}; give a folder that can be written", directory,
                        failure ? failure.message() : "it is not a folder");
    return nullptr;
  }
  return std::unique_ptr<StageScreenshots>(new StageScreenshots(directory));
}

StageScreenshots::StageScreenshots(std::string directory) : directory_(std::move(directory)) {
  traceSink_ = engine::Trace::AddSink([this](const engine::TraceEvent& event) {
    if (event.kind != "stage") return;
    // The middle number counts stages over the whole run, not per level: a first stage "pour" of
    // level 3 gives level003_01_pour.png.
    const std::string name = fmt::format("level{:03}_{:02}_{}.png", event.fields.value("level", 0), ++stagesSeen_,
                                         event.fields.value("stage", std::string("stage")));
    // A third stage before the frame ends: the middle one never showed.
    (pendingName_.empty() ? pendingName_ : nextName_) = name;
  });
}

StageScreenshots::~StageScreenshots() { engine::Trace::RemoveSink(traceSink_); }

void StageScreenshots::AfterFrame(const engine::RenderSystem& render, std::int64_t now) {
  if (pendingName_.empty()) return;
  // Settling is timed from the first frame after the event; a negative value means it has not
  // begun.
  if (pendingSince_ < 0) pendingSince_ = now;
  // A next stage already waiting cuts the settling short.
  if (nextName_.empty() && now - pendingSince_ < kSettleSteps) return;
  Write(render, pendingName_);
  pendingName_ = std::exchange(nextName_, std::string());
  // The promoted stage starts its own wait now.
  pendingSince_ = pendingName_.empty() ? -1 : now;
}

void StageScreenshots::Finish(const engine::RenderSystem& render) {
  if (pendingName_.empty()) return;
  Write(render, pendingName_);
  pendingName_.clear();
  nextName_.clear();
}

void StageScreenshots::Write(const engine::RenderSystem& render, const std::string& name) {
  if (!ok()) return;
  const std::string path = (std::filesystem::path(directory_) / name).string();
  if (std::string problem; !render.WriteScreenshot(path, problem)) {
    error_ = problem;
    return;
  }
  ++written_;
  if (onWritten) onWritten(path);
}

}  // namespace app
