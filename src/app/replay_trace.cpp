// ReplayTrace: reads a trace line by line and checks every event it needs.
#include "app/replay_trace.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace app {
namespace {

// Far above the longest line the trace writer makes; a longer one is not a trace.
constexpr std::size_t kMaxLineBytes = 1 << 20;

// Game time of any line: far beyond any run, and within what microseconds can count.
constexpr double kMaxSeconds = 1e9;

// End means that nothing at all was left to read; a blank line in the middle of the file is a Line
// with empty text, which Read then refuses as JSON.
enum class LineRead { Line, End, TooLong, Failed };

LineRead ReadLine(std::FILE* file, std::string& line) {
  line.clear();
  for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
    if (c == '\n') return LineRead::Line;
    // Tested before the byte is added, so a line of exactly 1048576 bytes passes and one more byte
    // stops the read. A huge file without line breaks therefore cannot fill memory.
    if (line.size() == kMaxLineBytes) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
  if (std::ferror(file)) return LineRead::Failed;
  // A last line without a newline still counts; the next call finds nothing and returns End.
  return line.empty() ? LineRead::End : LineRead::Line;
}

// The type is tested first because get<double> throws on a string.
bool IsFinite(const nlohmann::ordered_json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

// The input event's fields, or a problem.
std::string ReadInput(const nlohmann::ordered_json& line, RecordedInput& input) {
  const auto action = line.find("action");
  if (action == line.end() || !action->is_string()) return "the input event has no action";
  if (*action == "down") {
    input.event.phase = engine::PointerPhase::Press;
  } else if (*action == "move") {
    input.event.phase = engine::PointerPhase::Drag;
  } else if (*action == "up") {
    input.event.phase = engine::PointerPhase::Release;
  } else {
    return fmt::format("the input event's action is {}, not down, move or up", action->dump());
  }
  const auto pointer = line.find("pointer");
  // Accepts 0 to 1048576, so the narrowing to int below loses nothing.
  if (pointer == line.end() || !pointer->is_number_integer() || pointer->get<std::int64_t>() < 0 ||
      pointer->get<std::int64_t>() > 1 << 20)
    return "the input event has no pointer number";
  input.event.id = pointer->get<int>();
  for (const char* name : {"x", "y", "width", "height"}) {
    const auto value = line.find(name);
    if (value == line.end() || !IsFinite(*value))
      return fmt::format("the input event's '{}' is missing or not a finite number", name);
  }
  input.event.position = {line["x"].get<float>(), line["y"].get<float>()};
  input.canvas = {line["width"].get<float>(), line["height"].get<float>()};
  // Tested after the conversion to float, so a positive size too small for one, such as 1e-60, is
  // refused as 0.
  if (!(input.canvas.x > 0.0f && input.canvas.y > 0.0f)) return "the input event's screen size is not above 0";
  const auto step = line.find("step");
  if (step == line.end() || !step->is_number_unsigned()) return "the input event has no physics step";
  input.step = step->get<std::int64_t>();
  // The parser stores whole numbers without a sign as unsigned 64-bit; a step of 2^63 or more
  // turns negative in the conversion and is caught here.
  if (input.step < 0) return "the input event's physics step is out of range";
  return {};
}

}  // namespace

// The first line must be the run header; input and frame lines fill their lists, and lines of
// other kinds only move the end time. The first problem ends the read with `error` set, so a
// caller never gets a partial trace.
std::optional<ReplayTrace> ReplayTrace::Read(const std::string& path, std::string& error) {
  const std::string named = "the replayed trace '" + path + "'";
  std::error_code ignored;
  // Checked before fopen, which could wait on a named pipe for a writer.
  if (!std::filesystem::is_regular_file(path, ignored)) {
    error = std::filesystem::exists(path, ignored) ? named + " is not a regular file; give a trace written by --trace"
                                                   : named + " does not exist";
    return std::nullopt;
  }
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "r"), &std::fclose);
  if (!file) {
    error = fmt::format("cannot read {}: {}", named, std::strerror(errno));
    return std::nullopt;
  }
  ReplayTrace trace;
  trace.path_ = path;
  std::string text;
  std::int64_t lineNumber = 0;
  for (LineRead read = ReadLine(file.get(), text); read != LineRead::End; read = ReadLine(file.get(), text)) {
    ++lineNumber;
    const std::string where = fmt::format("line {} of {}", lineNumber, named);
    if (read == LineRead::Failed) {
      error = fmt::format("cannot read {}: {}", where, std::strerror(errno));
      return std::nullopt;
    }
    if (read == LineRead::TooLong) {
      error = fmt::format("{} is longer than {} bytes: this is not a trace", where, kMaxLineBytes);
      return std::nullopt;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, tested next. The order
    // of those tests matters: looking up a missing key in a const object is undefined.
    const auto line = nlohmann::ordered_json::parse(text, nullptr, false);
    if (line.is_discarded() || !line.is_object() || !line.contains("kind") || !line.contains("t") ||
        !IsFinite(line["t"])) {
      error = where + " is not a trace event (JSON with t and kind): the trace is cut short or damaged";
      return std::nullopt;
    }
    if (line["t"].get<double>() < 0.0 || line["t"].get<double>() > kMaxSeconds) {
      error = fmt::format("{}: its time t is {}, not from 0 to {} seconds", where, line["t"].dump(), kMaxSeconds);
      return std::nullopt;
    }
    const engine::Micros time = engine::ToMicros(line["t"].get<double>());
    if (lineNumber == 1) {
      if (line["kind"] != "run") {
        error = named + " does not begin with a run event: give a trace written by --trace of this program";
        return std::nullopt;
      }
      std::string problem;
      std::optional<RunHeader> header = RunHeader::FromTraceFields(line, problem);
      if (!header) {
        error = where + ": " + problem;
        return std::nullopt;
      }
      trace.header_ = std::move(*header);
    } else if (line["kind"] == "input") {
      RecordedInput input;
      if (std::string problem = ReadInput(line, input); !problem.empty()) {
        error = where + ": " + problem;
        return std::nullopt;
      }
      // Equal steps are fine, as several inputs may precede one step. ReplayPlayer moves through
      // the list with a single cursor, so a step going back would be held up behind later ones.
      if (!trace.inputs_.empty() && input.step < trace.inputs_.back().step) {
        error = where + ": the input event's physics step goes back; the trace is damaged";
        return std::nullopt;
      }
      // An input belongs to the latest frame line before it; the 1 counts this input, not yet
      // added. For frame A, two inputs, frame B: A's end goes 0, 1, 2 and B starts at 2, so A
      // queues inputs 0 and 1 and B none.
      if (!trace.frames_.empty()) trace.frames_.back().inputsEnd = trace.inputs_.size() + 1;
      trace.inputs_.push_back(input);
    } else if (line["kind"] == "frame") {
      const auto length = line.find("delta");
      if (length == line.end() || !IsFinite(*length) || length->get<double>() < 0.0 || length->get<double>() > 1.0) {
        error = where + ": the frame event's delta is missing or not a number of seconds from 0 to 1";
        return std::nullopt;
      }
      // Once a trace has frames, each input needs one before it to join; a trace without frames is
      // played by step instead.
      if (trace.frames_.empty() && !trace.inputs_.empty()) {
        error = where + ": input came before the first frame; the trace is damaged";
        return std::nullopt;
      }
      trace.frames_.push_back({engine::ToMicros(length->get<double>()), trace.inputs_.size()});
    }
    // Takes the largest time, since line times are not required to rise. ReplayPlayer stops a
    // recording without frames here when no limit is set.
    trace.end_ = std::max(trace.end_, time);
  }
  // Only a file of zero bytes gets here; a lone newline already counts as a line and fails the
  // JSON check.
  if (lineNumber == 0) {
    error = named + " is empty";
    return std::nullopt;
  }
  return trace;
}

// Limits and the data folder given for the replay win over the recorded ones; the seed always
// comes from the header, since another would change the run.
Options ReplayTrace::ReplayOptions(const Options& given) const {
  Options options = given;
  options.headless = true;
  options.seed = header_.seed;
  // A recording made with a sound device replays with simulated sound; only Off stays Off.
  options.audio = header_.audio == AudioMode::Off ? AudioMode::Off : AudioMode::Simulated;
  // A bot would add its own pointer events to the recorded ones.
  options.autoplay = AutoplayMode::Off;
  if (!given.levels) options.levels = header_.levels;
  if (!given.timeLimitSeconds) options.timeLimitSeconds = header_.timeLimitSeconds;
  // In a window, frames are the display's and do not count physics steps.
  if (!given.frames) options.frames = header_.headless ? header_.frames : std::nullopt;
  if (given.dataDir.empty()) options.dataDir = header_.dataDir;
  return options;
}

}  // namespace app
