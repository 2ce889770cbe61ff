// RunHeader: the trace's first event, with the seed and the options that decide what a run does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "engine/core/math.h"
#include "engine/core/trace.h"

namespace app {

struct RunHeader {
  std::string version;
  std::uint64_t seed = 0;
  bool headless = true;
  engine::Vec2 canvas{0.0f, 0.0f};  // pixels of the screen the run starts on
  std::optional<int> levels;
  std::optional<double> timeLimitSeconds;
  std::optional<int> frames;
  std::string dataDir;                     // empty: the data built into the program
  AudioMode audio = AudioMode::Simulated;  // the mode in use, never Default
  AutoplayMode autoplay = AutoplayMode::Off;
  std::string replayOf;  // the trace this run plays again; empty for a played run

  // The header of a run with these options (whose seed is set) on a screen of `canvas` pixels.
  static RunHeader Of(const Options& options, engine::Vec2 canvas);

  // Fields of the `run` event: version, seed, headless, width, height, levels, timeLimit, frames,
  // data, audio, autoplay, replay, in that order; limits not given and the built-in data are null.
  engine::TraceFields ToTraceFields() const;
  // None, with `error` naming the field, when a field is missing or holds something else.
  static std::optional<RunHeader> FromTraceFields(const nlohmann::ordered_json& fields, std::string& error);
};

}  // namespace app
