// RunHeader: to and from the fields of the trace's `run` event.
#include "app/run_header.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace app {
namespace {

// Turns a run's options into a RunHeader, the header into trace fields, and such fields back into
// a header. Of settles what the options leave open, ToTraceFields writes names and nulls, and
// FromTraceFields reads them through FieldReader. The reader shares one error string across its
// calls: the first problem fills it, later reads then yield nothing, and the caller checks it once
// at the end. A mode's name has to be spelt alike in the function that writes it and in the list
// that reads it.
const char* AudioName(AudioMode mode) {
  switch (mode) {
    case AudioMode::Device:
      return "device";
    case AudioMode::Off:
      return "off";
    case AudioMode::Simulated:
    case AudioMode::Default:
      break;
  }
  return "simulated";
}

const char* AutoplayName(AutoplayMode mode) {
  switch (mode) {
    case AutoplayMode::Perfect:
      return "perfect";
    case AutoplayMode::Random:
      return "random";
    case AutoplayMode::Chaos:
      return "chaos";
    case AutoplayMode::Off:
      break;
  }
  return "off";
}

// An unset limit becomes a JSON null instead of being left out, because the reader treats an
// absent field as an error.
template <class T>
nlohmann::ordered_json OrNull(const std::optional<T>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}

nlohmann::ordered_json OrNull(const std::string& text) {
  return text.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(text);
}

// Reads the fields of one `run` event, keeping the first problem.
class FieldReader {
 public:
  FieldReader(const nlohmann::ordered_json& fields, std::string& error) : fields_(fields), error_(error) {}

  // Null comes back for two reasons: a problem, now in error_, or a null that the field allows.
  // Callers can't tell them apart here; only the error string can. The kind is tested through a
  // pointer to one of the JSON type predicates.
  const nlohmann::ordered_json* Get(const char* name, bool (nlohmann::ordered_json::*isKind)() const, const char* kind,
                                    bool nullable = false) {
    // Once an error stands nothing more is looked up, so the message names the first bad field in
    // reading order.
    if (!error_.empty()) return nullptr;
    const auto found = fields_.find(name);
    if (found == fields_.end()) {
      error_ = fmt::format("the run event has no '{}'", name);
      return nullptr;
    }
    // Has to come before the kind test, since a null is neither a text nor a number and would be
    // refused there.
    if (nullable && found->is_null()) return nullptr;
    if (!((*found).*isKind)()) {
      error_ = fmt::format("the run event's '{}' is {}, not {}", name, found->dump(), kind);
      return nullptr;
    }
    return &*found;
  }

  std::string Text(const char* name, bool nullable = false) {
    const auto* value = Get(name, &nlohmann::ordered_json::is_string, "a text", nullable);
    return value ? value->get<std::string>() : std::string();
  }

  // A whole number from `min` to the largest int.
  std::optional<int> Count(const char* name, int min, bool nullable) {
    const auto* value = Get(name, &nlohmann::ordered_json::is_number_integer, "a whole number", nullable);
    if (value == nullptr) return std::nullopt;
    // Read as 64 bits so that the range test sees the number before it is narrowed: 3000000000 is
    // refused here instead of wrapping in the cast to int.
    const auto number = value->get<std::int64_t>();
    if (number < min || number > std::numeric_limits<int>::max()) {
      error_ = fmt::format("the run event's '{}' is {}, out of range", name, number);
      return std::nullopt;
    }
    return static_cast<int>(number);
  }

  // A finite number above 0.
  std::optional<double> Positive(const char* name, bool nullable) {
    const auto* value = Get(name, &nlohmann::ordered_json::is_number, "a number", nullable);
    if (value == nullptr) return std::nullopt;
    const auto number = value->get<double>();
    if (!std::isfinite(number) || !(number > 0.0)) {
      error_ = fmt::format("the run event's '{}' is {}, not a number above 0", name, number);
      return std::nullopt;
    }
    return number;
  }

  // The list must not be empty, since its first mode is the value returned after a failure. That
  // value means nothing by itself: error_ is set by then, and FromTraceFields drops the header.
  template <class Mode>
  Mode OneOf(const char* name, std::initializer_list<std::pair<const char*, Mode>> modes) {
    const std::string text = Text(name);
    for (const auto& [modeName, mode] : modes) {
      if (text == modeName) return mode;
    }
    // Text gives an empty string after a failed read, which matches no mode; the test keeps the
    // earlier, more exact message.
    if (error_.empty())
      error_ = fmt::format("the run event's '{}' is '{}', which this program does not know", name, text);
    return modes.begin()->second;
  }

 private:
  const nlohmann::ordered_json& fields_;
  std::string& error_;
};

}  // namespace

RunHeader RunHeader::Of(const Options& options, engine::Vec2 canvas) {
  RunHeader header;
  header.version = SCRAPCAST_VERSION;
  header.seed = options.seed.value_or(0);
  header.headless = options.headless;
  header.canvas = canvas;
  header.levels = options.levels;
  header.timeLimitSeconds = options.timeLimitSeconds;
  header.frames = options.frames;
  header.dataDir = options.dataDir;
  // Default is resolved here, so the header names a real mode: a headless run gets Simulated, a
  // run on a screen gets Device, and an explicit choice wins over both.
  header.audio = options.audio != AudioMode::Default ? options.audio
                 : options.headless                  ? AudioMode::Simulated
                                                     : AudioMode::Device;
  header.autoplay = options.autoplay;
  header.replayOf = options.replayPath;
  return header;
}

// A header whose canvas is still 0 by 0 can be written but not read back, since the reader wants
// both sides above 0.
engine::TraceFields RunHeader::ToTraceFields() const {
  return {{"version", version},
          {"seed", seed},
          {"headless", headless},
          {"width", canvas.x},
          {"height", canvas.y},
          {"levels", OrNull(levels)},
          {"timeLimit", OrNull(timeLimitSeconds)},
          {"frames", OrNull(frames)},
          {"data", OrNull(dataDir)},
          {"audio", AudioName(audio)},
          {"autoplay", AutoplayName(autoplay)},
          {"replay", OrNull(replayOf)}};
}

std::optional<RunHeader> RunHeader::FromTraceFields(const nlohmann::ordered_json& fields, std::string& error) {
  // FieldReader takes any text in the string as an earlier failure, so a message left by the
  // caller would stop every read.
  error.clear();
  FieldReader read(fields, error);
  RunHeader header;
  header.version = read.Text("version");
  // Asks for an unsigned number and reads it whole, so a seed above the signed 64-bit maximum
  // survives and a negative one is refused.
  if (const auto* seed = read.Get("seed", &nlohmann::ordered_json::is_number_unsigned, "a whole number from 0"))
    header.seed = seed->get<std::uint64_t>();
  header.headless = [&] {
    const auto* value = read.Get("headless", &nlohmann::ordered_json::is_boolean, "true or false");
    return value != nullptr && value->get<bool>();
  }();
  // The 0.0 stands in only after a failed read, so it never reaches a caller.
  header.canvas.x = static_cast<float>(read.Positive("width", false).value_or(0.0));
  header.canvas.y = static_cast<float>(read.Positive("height", false).value_or(0.0));
  header.levels = read.Count("levels", 1, true);
  header.timeLimitSeconds = read.Positive("timeLimit", true);
  header.frames = read.Count("frames", 1, true);
  header.dataDir = read.Text("data", true);
  // "default" is not in the list, so a header that was read never holds AudioMode::Default.
  header.audio = read.OneOf<AudioMode>(
      "audio", {{"simulated", AudioMode::Simulated}, {"device", AudioMode::Device}, {"off", AudioMode::Off}});
  header.autoplay = read.OneOf<AutoplayMode>("autoplay", {{"off", AutoplayMode::Off},
                                                          {"perfect", AutoplayMode::Perfect},
                                                          {"random", AutoplayMode::Random},
                                                          {"chaos", AutoplayMode::Chaos}});
  header.replayOf = read.Text("replay", true);
  if (!error.empty()) return std::nullopt;
  return header;
}

}  // namespace app
