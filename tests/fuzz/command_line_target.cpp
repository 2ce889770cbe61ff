// Fuzz target: the command-line parser on arguments split at NUL bytes.
#include <string>
#include <vector>

#include "app/command_line.h"
#include "fuzz_targets.h"

namespace fuzz {

// Turns raw bytes into an argument list, parses it and checks the result against the parser's own
// promises. Accepted options must respect their limits and exclusions; otherwise there must be
// text to print, with the program's name in front when the exit code is not zero.
int CommandLineOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments{"scrapcast"};
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\0') {
      arguments.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  // The text after the last NUL counts even when empty: "a\0" gives "a" and "", while an input of
  // no bytes adds no argument.
  if (size > 0) arguments.push_back(std::move(current));
  // Filled after the list is complete, because a growing vector can move its strings and
  // invalidate their c_str pointers.
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());

  const app::ParseResult result = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
  if (result.options) {
    const app::Options& options = *result.options;
    if (result.exitCode != 0) Fail("options given with a non-zero exit code");
    // Written as a negated comparison so that NaN fails too.
    if (options.timeLimitSeconds && !(*options.timeLimitSeconds > 0.0)) Fail("a time limit that is not above 0");
    if ((options.levels && *options.levels < 1) || (options.frames && *options.frames < 1))
      Fail("a level or frame limit below 1");
    if (options.headless && !options.screenshotPath.empty()) Fail("--screenshot taken with --headless");
    if (!options.generateLevels.empty() && !options.exportSoundsDir.empty())
      Fail("--generate-levels taken with --export-sounds");
  } else if (result.output.empty()) {
    Fail("a refusal or an answer with nothing to print");
  } else if (result.exitCode != 0 && result.output.rfind("scrapcast: ", 0) != 0) {
    Fail("a refusal that does not start with the program's name");
  }
  return 0;
}

}  // namespace fuzz
