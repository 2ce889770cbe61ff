// The short soak: 240 headless levels of the random bot; after a warm-up of 60, memory stays put and
// every live count is the same after each level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/program_runner.h"
#include "soak/trace_checks.h"

namespace soak {
namespace {

constexpr int kLevels = 240;
constexpr int kWarmUpLevels = 60;
// glibc's per-thread cache keeps up to seven freed blocks of each size, which mallinfo2 still
// counts as in use; without it the heap figure is the live blocks alone.
constexpr const char* kCountLiveBlocksOnly = "glibc.malloc.tcache_count=0";

TEST(Soak, LevelsOfTheRandomBotNeitherGrowNorLeaveAnythingBehind) {
#ifdef SCRAPCAST_SANITIZE
  GTEST_SKIP() << "the sanitizers' allocator hides the heap figures; scripts/soak and the plain build soak";
#endif
  const auto trace = std::filesystem::temp_directory_path() / ("scrapcast_soak_" + std::to_string(getpid()));
  e2e::RunSettings settings;
  settings.timeoutSeconds = 840;
  settings.environment = {{"GLIBC_TUNABLES", kCountLiveBlocksOnly}};
  const e2e::ProgramRun run = e2e::RunScrapcast({"--headless", "--seed", "5", "--autoplay", "random", "--levels",
                                                 std::to_string(kLevels), "--trace-stats", "--trace", trace.string()},
                                                settings);
  ASSERT_EQ(run.exitCode, 0) << run.standardError;

  LevelRules rules;
  StatsSeries stats;
  std::ifstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(event.is_discarded()) << line;
    rules.Add(event);
    stats.Add(event);
  }
  std::filesystem::remove(trace);
  EXPECT_EQ(rules.finishedLevels(), kLevels);
  for (const std::string& problem : rules.problems()) ADD_FAILURE() << problem;
  ASSERT_EQ(stats.size(), kLevels);

  // The heap's limit is per level. Resident memory moves by a few hundred KiB as malloc trims and
  // grows its arenas, so the long run's 1 MiB stays the limit here: a shorter run cannot see less.
  const SoakLimits limits{.residentGrowthBytes = 1 << 20, .heapBytesPerLevel = 16.0};
  const SoakFigures figures = stats.Figures(kWarmUpLevels);
  std::printf("%s", Describe(figures, limits).c_str());
  for (const std::string& problem : CheckSoak(figures, limits)) ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace soak
