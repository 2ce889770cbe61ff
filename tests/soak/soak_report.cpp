// soak_report: reads a run's trace on standard input, checks the level rules and, with stats in it,
// the soak's limits; prints the figures and exits 1 when a check fails (2 on bad arguments).
//
//   build/scrapcast --headless --seed 1 --autoplay random --levels 11000 --trace-stats --trace - |
//     build/soak_report --warm-up 1000 --levels 11000
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "soak/trace_checks.h"

namespace {

// Feeds each line of standard input to a LevelRules and a StatsSeries and judges both once the
// input ends. The two see the same events and share no state; each picks out the kinds it knows. A
// failed check only clears a flag, so it does not hide the next one, whereas a bad argument or a
// line that does not parse ends the program at once.
int Usage(const char* problem) {
  std::fprintf(stderr,
               "soak_report: %s\nusage: soak_report [--warm-up LEVELS] [--levels LEVELS] [--resident-kib KIB] < TRACE\n"
               "  --levels: the levels the run must have finished; --resident-kib: the limit on resident growth\n",
               problem);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int warmUp = 1000;
  int levels = 0;
  soak::SoakLimits limits;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // Options come in pairs: the value is checked for and consumed before the option's name is
    // looked at.
    if (i + 1 >= argc) return Usage(("a value is missing after " + option).c_str());
    const long value = std::strtol(argv[++i], nullptr, 10);
    if (value < 0) return Usage(("give a whole number of 0 or more after " + option).c_str());
    if (option == "--warm-up") {
      warmUp = static_cast<int>(value);
    } else if (option == "--levels") {
      levels = static_cast<int>(value);
    } else if (option == "--resident-kib") {
      // Given in KiB but compared in bytes: 1024 becomes 1048576, which equals the default limit.
      limits.residentGrowthBytes = static_cast<std::int64_t>(value) * 1024;
    } else {
      return Usage(("unknown option " + option).c_str());
    }
  }

  soak::LevelRules rules;
  soak::StatsSeries stats;
  int lines = 0;
  for (std::string line; std::getline(std::cin, line); ++lines) {
    // The last argument turns parse exceptions off; a broken line gives a discarded value instead.
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_discarded()) {
      std::fprintf(stderr, "soak_report: line %d is not JSON: %s\n", lines + 1, line.c_str());
      return 1;
    }
    rules.Add(event);
    stats.Add(event);
  }

  bool passed = true;
  std::printf("levels finished: %d, the longest in %.1f s of game time\n", rules.finishedLevels(),
              rules.longestLevelSeconds());
  // Zero, the default, asks for no minimum.
  if (levels > 0 && rules.finishedLevels() < levels) {
    std::printf("FAIL: %d levels finished, %d asked for\n", rules.finishedLevels(), levels);
    passed = false;
  }
  for (const std::string& problem : rules.problems()) {
    std::printf("FAIL: %s\n", problem.c_str());
    passed = false;
  }
  // A trace without stats skips the memory checks, but one whose stats stop short of the warm-up
  // still fails in CheckSoak.
  if (stats.size() > 0) {
    const soak::SoakFigures figures = stats.Figures(warmUp);
    std::printf("%s", soak::Describe(figures, limits).c_str());
    for (const std::string& problem : soak::CheckSoak(figures, limits)) {
      std::printf("FAIL: %s\n", problem.c_str());
      passed = false;
    }
  }
  std::printf("%s\n", passed ? "passed" : "failed");
  return passed ? 0 : 1;
}
