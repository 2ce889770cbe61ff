// ReplayTrace: a recorded trace read back for --replay: its run header, its input and where it ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run_header.h"
#include "engine/core/game_clock.h"
#include "engine/ui/pointer_event.h"

namespace app {

struct RecordedInput {
  std::int64_t step = 0;  // physics steps run before the event was routed
  engine::PointerEvent event;
  engine::Vec2 canvas{0.0f, 0.0f};  // the screen's size in pixels when it was routed
};

// One frame of a run in a window or on a page, with the input routed in it.
struct RecordedFrame {
  engine::Micros length = 0;
  std::size_t inputsEnd = 0;  // the inputs before this index came in this frame or an earlier one
};

class ReplayTrace {
 public:
  // Reads the trace at `path`, a regular file of JSON Lines that begins with a `run` event. None,
  // with `error` saying what is wrong and where, when it cannot be read, is cut short or damaged,
  // or holds an event this program cannot play.
  static std::optional<ReplayTrace> Read(const std::string& path, std::string& error);

  const std::string& path() const { return path_; }
  const RunHeader& header() const { return header_; }
  // In the order they were routed; steps never go down.
  const std::vector<RecordedInput>& inputs() const { return inputs_; }
  // The frames of a run in a window or on a page, in order; none for a headless run, whose frames
  // are all one physics step.
  const std::vector<RecordedFrame>& frames() const { return frames_; }
  // Game time of the trace's last line: the replay of a headless run without limits runs until then.
  engine::Micros end() const { return end_; }

  // The options of the replay: the recorded seed and options, headless, with no bot and never the
  // sound device; a limit or --data given on the command line wins over the recorded one, and the
  // trace and analytics options are the command line's.
  Options ReplayOptions(const Options& given) const;

 private:
  std::string path_;
  RunHeader header_;
  std::vector<RecordedInput> inputs_;
  std::vector<RecordedFrame> frames_;
  engine::Micros end_ = 0;
};

}  // namespace app
