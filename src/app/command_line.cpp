// The command line, on CLI11 (kept in this one file: it is slow to compile).
#include "app/command_line.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/analytics/analytics_transport.h"

namespace app {
namespace {

// CLI11 reads numbers with strtoull and strtold, which take 010 as octal and 0x10 as hex, clamp
// values out of range and accept nan: numbers are read here instead, in decimal only.
template <class Whole>
std::function<void(const std::string&)> WholeNumber(const std::string& name, Whole min, std::optional<Whole>& out) {
  // The reader keeps a reference to out and runs only when CLI11 parses, so out must live until
  // the parse is over; name and min are copied.
  return [name, min, &out](const std::string& text) {
    const std::string range = fmt::format("give a whole number from {} to {}", min, std::numeric_limits<Whole>::max());
    // A leading minus passes the digit check, so that -5 is refused as out of range and not as
    // something other than a number.
    const std::size_t digits = text.starts_with('-') ? 1 : 0;
    // Catches the empty text (size 0, no sign) and a lone minus (size 1, one sign character) as
    // well as stray characters.
    if (text.size() == digits || text.find_first_not_of("0123456789", digits) != std::string::npos)
      throw CLI::ValidationError(name, fmt::format("'{}' is not a number; {} in decimal digits", text, range));
    Whole value{};
    // Base 10 is the default, so 010 reads as 10. The end pointer needs no test, as the text is
    // known to hold digits alone after the sign. A value too large for the type comes back as an
    // error, not clamped.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value < min)
      throw CLI::ValidationError(name, fmt::format("{} is out of range; {}", text, range));
    // Written only after the checks, so a refused text leaves the option unset.
    out = value;
  };
}

// Gives a reader for a positive, finite number of seconds; as in WholeNumber, out is held by
// reference and set only when the text passes.
std::function<void(const std::string&)> Seconds(const std::string& name, std::optional<double>& out) {
  return [name, &out](const std::string& text) {
    // strtod, as from_chars would read it (not every standard library has a floating-point one):
    // no leading space or plus sign, no hex.
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise refuse a good value.
    errno = 0;
    // The empty test must come first, since front() needs a character; the cast is there because
    // isspace takes no negative values.
    const bool decimal = !text.empty() && !std::isspace(static_cast<unsigned char>(text.front())) &&
                         text.front() != '+' && text.find_first_of("xX") == std::string::npos;
    const double value = decimal ? std::strtod(text.c_str(), &end) : 0.0;
    // The whole text must be consumed: for 1.5s strtod stops at the s and the value is refused.
    // When decimal is false, end is still null, so that is tested first.
    if (!decimal || end != text.c_str() + text.size())
      throw CLI::ValidationError(name,
                                 fmt::format("'{}' is not a number; give seconds above 0, such as 30 or 1.5", text));
    // strtod also reads inf and nan, which isfinite turns away; 1e999 sets ERANGE, and 0 or -3
    // fails the last test.
    if (errno == ERANGE || !std::isfinite(value) || !(value > 0.0))
      throw CLI::ValidationError(name,
                                 fmt::format("{} is out of range; give a finite number of seconds above 0", text));
    out = value;
  };
}

// "WxH" in decimal pixels, each side from 64 to 8192.
std::function<void(const std::string&)> WindowSize(std::optional<std::pair<int, int>>& out) {
  return [&out](const std::string& text) {
    constexpr int kMin = 64;
    constexpr int kMax = 8192;
    // Only a small x separates the sides. The first one counts, so in 540x960x2 the second side is
    // 960x2, which is not all digits and is refused.
    const std::size_t cross = text.find('x');
    // Reads the characters from index from up to but not including to; gives -1 when they are not
    // a plain number. Digits alone cannot make a negative value, so -1 is free to mean failure.
    const auto side = [&](std::size_t from, std::size_t to) {
      int value = 0;
      // In 540x960 the first side spans 0 to 3 and the first non-digit is at 3, which is not below
      // to, so it passes. With no non-digit left the search gives npos, which is larger than any
      // index. An empty side fails on from < to.
      const bool digits = from < to && text.find_first_not_of("0123456789", from) >= to;
      const auto [end, error] = std::from_chars(text.data() + from, text.data() + to, value);
      return digits && error == std::errc() && end == text.data() + to ? value : -1;
    };
    const int width = cross == std::string::npos ? -1 : side(0, cross);
    const int height = cross == std::string::npos ? -1 : side(cross + 1, text.size());
    // A side too large for an int also arrives here as -1 and is reported as not a size; 0x960
    // does parse and is refused by the range check below.
    if (width < 0 || height < 0)
      throw CLI::ValidationError("--size",
                                 fmt::format("'{}' is not a size; give width x height, such as 540x960", text));
    if (width < kMin || height < kMin || width > kMax || height > kMax)
      throw CLI::ValidationError(
          "--size", fmt::format("{} is out of range; give each side from {} to {} pixels", text, kMin, kMax));
    out = std::pair{width, height};
  };
}

// An option that takes one of a few words, in any case; a refusal names them all, as "use a, b or c".
template <class Value>
void AddChoice(CLI::App& cli, const std::string& name, const std::string& what,
               std::vector<std::pair<std::string, Value>> choices, Value& out, const std::string& help) {
  // Both texts are built before the choices are moved into the callback. For device, simulated and
  // off, words becomes "device, simulated or off" and alternatives "device|simulated|off".
  std::string words;
  std::string alternatives;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    words += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i].first;
    alternatives += (i == 0 ? "" : "|") + choices[i].first;
  }
  cli.add_option_function<std::string>(
         name,
         [name, what, words, choices = std::move(choices), &out](const std::string& text) {
           // Only the typed text is lowered, so the words in choices must be given in lower case
           // to match.
           const std::string word = CLI::detail::to_lower(text);
           const auto chosen = std::find_if(choices.begin(), choices.end(),
                                            [&word](const auto& choice) { return choice.first == word; });
           if (chosen == choices.end())
             throw CLI::ValidationError(name, fmt::format("'{}' is not {}; use {}", text, what, words));
           // Reached only on a match; an option that is not given keeps the default already in
           // out.
           out = chosen->second;
         },
         help)
      ->type_name(alternatives);
}

// An empty value would read as "not given" later on.
const CLI::Validator kNotEmpty(
    [](const std::string& text) { return text.empty() ? std::string("the value is empty") : std::string(); }, "");

// Builds the result for a refused command line: no options, exit code 2, and the problem followed
// by the full usage.
ParseResult Refuse(const CLI::App& cli, const std::string& problem) {
  return {std::nullopt, 2, "scrapcast: " + problem + "\n\n" + cli.help()};
}

}  // namespace

// Works in three steps: declares the options, parses, then checks combinations that no single
// option can judge. The declarations bind CLI11 to fields of the local options, so both objects
// must stay in place until the parse is done. The result carries options only on success; help and
// version give exit code 0, a refusal 2.
ParseResult ParseCommandLine(int argc, const char* const* argv) {
  Options options;
  CLI::App cli{"Scrapcast: throw scrap into the basket, melt it, cast it, break the mould, win the statuette.",
               "scrapcast"};
  cli.set_version_flag("--version", std::string("scrapcast ") + SCRAPCAST_VERSION);
  cli.add_flag("--headless", options.headless, "Run without window or sound device, one frame per physics step");
  cli.add_option_function<std::string>(
         "--seed", WholeNumber<std::uint64_t>("--seed", 0, options.seed),
         "Seed of the shared random generator (default: drawn at random and named in the trace)")
      ->type_name("N");
  cli.add_option_function<std::string>("--time-limit", Seconds("--time-limit", options.timeLimitSeconds),
                                       "Stop after this many seconds of game time")
      ->type_name("S");
  cli.add_option_function<std::string>("--levels", WholeNumber<int>("--levels", 1, options.levels),
                                       "Stop after this many finished levels")
      ->type_name("N");
  cli.add_option_function<std::string>("--frames", WholeNumber<int>("--frames", 1, options.frames),
                                       "Stop after this many frames (in a window, presented frames)")
      ->type_name("N");
  cli.add_option("--trace", options.tracePath, "Write the trace as JSON Lines to FILE (- for standard output)")
      ->check(kNotEmpty)
      ->type_name("FILE|-");
  cli.add_flag("--trace-stats", options.traceStats,
               "Add live object counts and memory figures to the trace after every finished level");
  cli.add_option("--data", options.dataDir, "Folder of the data files (default: the data built into the program)")
      ->check(CLI::ExistingDirectory)
      ->type_name("DIR");
  // AudioMode::Default has no word here, so a value other than Default proves that --audio was
  // given; the replay check below relies on it. AutoplayMode::Off is left out of --autoplay to the
  // same effect.
  AddChoice<AudioMode>(cli, "--audio", "a sound output",
                       {{"device", AudioMode::Device}, {"simulated", AudioMode::Simulated}, {"off", AudioMode::Off}},
                       options.audio,
                       "Sound output: device (the sound card), simulated (game time, no sound), off; "
                       "default: device in a window, simulated with --headless");
  AddChoice<AutoplayMode>(
      cli, "--autoplay", "a bot",
      {{"perfect", AutoplayMode::Perfect}, {"random", AutoplayMode::Random}, {"chaos", AutoplayMode::Chaos}},
      options.autoplay,
      "A bot plays with the player's pointer events: perfect (aims for three stars), random, or chaos "
      "(presses, holds and drags anywhere at any time)");
  // Unlike the two above, the default can be named here, so giving auto is the same as leaving the
  // option out.
  AddChoice<engine::RenderQuality>(cli, "--graphics", "a look",
                                   {{"auto", engine::RenderQuality::Automatic},
                                    {"full", engine::RenderQuality::Full},
                                    {"light", engine::RenderQuality::Light}},
                                   options.graphics,
                                   "How much of the look the window draws: full, light (the scene at half size, no "
                                   "edge smoothing, coarser shadows), or auto (light where the driver draws in "
                                   "software; the default)");
  cli.add_option("--replay", options.replayPath,
                 "Play a trace's run again, headless: its seed, options and pointer input")
      ->check(kNotEmpty)
      ->type_name("FILE");
  // Only an empty text is refused here; the range itself is parsed in PrintLevels, once the data
  // files are loaded.
  cli.add_option("--generate-levels", options.generateLevels,
                 "Print the generated levels A to B as JSON Lines and exit")
      ->check(kNotEmpty)
      ->type_name("A-B");
  cli.add_option("--screenshot-dir", options.screenshotDir,
                 "Write a PNG of every stage of a windowed run into DIR, named by level and stage")
      ->check(kNotEmpty)
      ->type_name("DIR");
  cli.add_option("--screenshot", options.screenshotPath,
                 "Write the last frame of a windowed run as PNG to FILE when the run ends")
      ->check(kNotEmpty)
      ->type_name("FILE");
  cli.add_option_function<std::string>("--size", WindowSize(options.windowSize),
                                       "Open the window at W x H pixels (default 540x960)")
      ->type_name("WxH");
  cli.add_option("--export-sounds", options.exportSoundsDir, "Write every synthesised sound as WAV into DIR and exit")
      ->check(kNotEmpty)
      ->check(CLI::Validator(
          [](const std::string& path) {
            // Taking an error code keeps these calls from throwing. A path that cannot be examined
            // counts as not being a file and passes, so trouble with it shows up when the export
            // runs.
            std::error_code ignored;
            const bool file = std::filesystem::exists(path, ignored) && !std::filesystem::is_directory(path, ignored);
            // To CLI11 an empty string means the value is accepted, and other text is the reason
            // for refusing it. A missing folder is accepted.
            return file ? "'" + path + "' is a file; give a folder (it is created when missing)" : std::string();
          },
          ""))
      ->type_name("DIR");
  cli.add_option("--analytics-url", options.analyticsUrl, "Send analytics events to URL (over SCRAPCAST_ANALYTICS_URL)")
      ->check(CLI::Validator(
          [](const std::string& url) {
            return platform::IsUsableAnalyticsUrl(url) ? std::string()
                                                       : "'" + url + "' is not an http:// or https:// URL";
          },
          ""))
      ->type_name("URL");
  cli.add_option("--analytics-db", options.analyticsDb,
                 "Queue analytics events in FILE (default: $XDG_DATA_HOME/scrapcast/analytics.sqlite)")
      ->check(kNotEmpty)
      ->type_name("FILE");
  cli.add_option_function<std::string>(
         "--analytics",
         [&](const std::string& text) {
           // The match is exact, unlike AddChoice, so OFF is refused.
           if (text != "on" && text != "off")
             throw CLI::ValidationError("--analytics", fmt::format("'{}' is neither on nor off", text));
           options.analyticsOff = text == "off";
         },
         "off: write and send no analytics events, whatever the other --analytics options say")
      ->type_name("on|off");

  // CLI11 reports help and version by exceptions derived from ParseError, so they must be caught
  // before it; otherwise --help would end as a refusal with exit code 2.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return {std::nullopt, 0, cli.help()};
  } catch (const CLI::CallForVersion&) {
    return {std::nullopt, 0, cli.version() + "\n"};
  } catch (const CLI::ParseError& error) {
    return Refuse(cli, error.what());
  }
  // These checks wait until the parse is over, because options may come in any order. The first
  // conflict found is the one reported.
  if (options.headless && !options.screenshotPath.empty())
    return Refuse(cli, "--screenshot needs a window, and --headless opens none; drop one of them");
  if (options.headless && !options.screenshotDir.empty())
    return Refuse(cli, "--screenshot-dir needs a window, and --headless opens none; drop one of them");
  if (options.headless && options.windowSize)
    return Refuse(cli, "--size sets the window, and --headless opens none; drop one of them");
  if (options.traceStats && options.tracePath.empty())
    return Refuse(cli, "--trace-stats adds to the trace; give --trace FILE (or - for standard output) too");
  // RunGame returns straight after exporting sounds, so with both given the levels would not be
  // printed.
  if (!options.generateLevels.empty() && !options.exportSoundsDir.empty())
    return Refuse(cli, "--generate-levels and --export-sounds each print and exit; give one of them per run");
  if (!options.replayPath.empty()) {
    // Each pair holds whether an option was given and its name. A seed shows by having a value, so
    // --seed 0 counts too; the modes show by differing from their defaults.
    const std::pair<bool, const char*> fromTheTrace[] = {{options.seed.has_value(), "--seed"},
                                                         {options.audio != AudioMode::Default, "--audio"},
                                                         {options.autoplay != AutoplayMode::Off, "--autoplay"}};
    for (const auto& [given, name] : fromTheTrace) {
      if (given) return Refuse(cli, fmt::format("{} is taken from the trace that --replay plays again; drop it", name));
    }
    // These options lead to a different kind of run: one needs a window, the other two print or
    // write and exit without playing.
    const std::pair<bool, const char*> otherRuns[] = {{!options.screenshotPath.empty(), "--screenshot"},
                                                      {!options.generateLevels.empty(), "--generate-levels"},
                                                      {!options.exportSoundsDir.empty(), "--export-sounds"}};
    for (const auto& [given, name] : otherRuns) {
      if (given) return Refuse(cli, fmt::format("--replay runs headless and plays; it cannot go with {}", name));
    }
  }
  return {options, 0, {}};
}

}  // namespace app
