// The command line of scrapcast: what a run should do, parsed and checked before anything starts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/render/render_quality.h"

namespace app {

enum class AudioMode { Default, Device, Simulated, Off };
// A bot that plays through the same pointer events a player makes.
enum class AutoplayMode { Off, Perfect, Random, Chaos };

struct Options {
  bool headless = false;
  std::optional<std::uint64_t> seed;
  std::optional<double> timeLimitSeconds;  // game time
  std::optional<int> levels;               // stop after this many finished levels
  std::optional<int> frames;               // stop after this many frames (presented ones in a window)
  std::string tracePath;                   // empty: no trace; "-": standard output
  bool traceStats = false;                 // a `stats` event in the trace after every finished level
  std::string dataDir;                     // empty: the data built into the program
  AudioMode audio = AudioMode::Default;
  AutoplayMode autoplay = AutoplayMode::Off;
  engine::RenderQuality graphics = engine::RenderQuality::Automatic;  // how much of the look a window draws
  std::string replayPath;      // a trace whose seed, options and input this run plays again, headless
  std::string generateLevels;  // "A-B": print the generated levels and exit
  std::string exportSoundsDir;
  std::string screenshotPath;  // the last frame of a windowed run, as PNG, written however the run ends
  std::string screenshotDir;   // a PNG of every stage of a windowed run
  std::string analyticsUrl;    // over the SCRAPCAST_ANALYTICS_URL setting
  std::string analyticsDb;     // the queue file; empty: the default in the player's data folder
  bool analyticsOff = false;   // nothing written, nothing sent, whatever the other two say

  std::optional<std::pair<int, int>> windowSize;  // width and height in pixels; none: the window's default
};

struct ParseResult {
  std::optional<Options> options;  // none: exit with exitCode after printing `output`
  int exitCode = 0;
  std::string output;  // help, version or the error with the usage
};

ParseResult ParseCommandLine(int argc, const char* const* argv);

}  // namespace app
