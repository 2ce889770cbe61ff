// StageScreenshots: a PNG of every stage of every level as a player sees it (--screenshot-dir).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class RenderSystem;
}

namespace app {

// Listens for the trace's `stage` events and writes a drawn frame of each stage, before it is shown,
// as DIR/level<level>_<order>_<stage>.png, for example level001_03_casting.png, where the order
// counts the stages of the run from 01. The picture is taken once the stage has run for
// kSettleSteps physics steps, when the camera's glide to the stage's viewpoint is over (a slow
// machine runs fewer steps than its frames' time asks for, so steps are counted, not time); a stage
// that ends sooner is taken in the first frame of the next one, and the last one when the run ends.
// The first failed write is kept and later pictures are skipped.
class StageScreenshots {
 public:
  static constexpr std::int64_t kSettleSteps = 55;

  // None, with `error`, when the folder cannot be made.
  static std::unique_ptr<StageScreenshots> Open(const std::string& directory, std::string& error);
  ~StageScreenshots();
  StageScreenshots(const StageScreenshots&) = delete;
  StageScreenshots& operator=(const StageScreenshots&) = delete;

  // Call after each drawn frame with the count of physics steps run so far.
  void AfterFrame(const engine::RenderSystem& render, std::int64_t physicsSteps);
  // Call once at the end, with the last frame drawn again: writes the picture still waiting.
  void Finish(const engine::RenderSystem& render);

  // Runs after each picture is written, with its path, while the frame it shows is still the world's.
  std::function<void(const std::string& path)> onWritten;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  int written() const { return written_; }

 private:
  explicit StageScreenshots(std::string directory);
  void Write(const engine::RenderSystem& render, const std::string& name);

  std::string directory_;
  std::string pendingName_;  // the stage still to be taken; empty when none is
  std::string nextName_;     // a stage that began while the previous one waited
  std::int64_t pendingSince_ = -1;
  int stagesSeen_ = 0;
  int written_ = 0;
  std::string error_;
  int traceSink_ = 0;
};

}  // namespace app
