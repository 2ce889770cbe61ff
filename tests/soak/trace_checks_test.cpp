// The soak's checks catch what they are for: broken level sequences, stars beyond three, counts
// that drift and memory that grows; and pass a clean run.
#include "soak/trace_checks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace soak {
namespace {

using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Builds trace events by hand and runs them through the level rules and the soak's figures, with
// no game behind them. The small builders below mirror the fields the checks read; the tests
// string them into short runs, each broken in a chosen way or left whole. The stats tests fill a
// StatsSeries level by level, take its Figures from a given warm-up and pass those to CheckSoak,
// so they cover the whole path from sample to verdict.
json Start(int level, double t = 0.0) {
  return {{"t", t}, {"kind", "analytics"}, {"name", "level_start"}, {"params", {{"level", level}}}};
}
// The level goes in as text here, unlike in Start, because LevelRules reads it as a string from a
// finish.
json Finish(int level, int progress, double t = 0.0) {
  return {{"t", t},
          {"kind", "analytics"},
          {"name", "level_finish"},
          {"params", {{"level", std::to_string(level)}, {"result", "win"}, {"time", 1}, {"progress", progress}}}};
}
json Star(const std::string& goal) { return {{"t", 0.0}, {"kind", "star"}, {"goal", goal}}; }

std::vector<std::string> ProblemsOf(const std::vector<json>& events) {
  LevelRules rules;
  for (const json& event : events) rules.Add(event);
  return rules.problems();
}

TEST(LevelRules, AWellFormedRunHasNoProblemAndCountsItsLevels) {
  LevelRules rules;
  // Level 1 lasts 40 s and level 2 runs from 40 to 100, hence the longest of 60. Level 3 is still
  // open at the end, which is no problem but does not count as finished.
  for (const json& event : {Start(1, 0.0), Star("Weight"), Finish(1, 33, 40.0), Start(2, 40.0), Star("Weight"),
                            Star("Pour"), Star("Shot"), Finish(2, 100, 100.0), Start(3, 100.0)}) {
    rules.Add(event);
  }
  EXPECT_TRUE(rules.problems().empty());
  EXPECT_EQ(rules.finishedLevels(), 2);
  EXPECT_DOUBLE_EQ(rules.longestLevelSeconds(), 60.0);
}

TEST(LevelRules, EachBrokenRuleIsNamedWithItsLevel) {
  struct Case {
    std::vector<json> events;
    std::string problem;
  };
  const std::vector<Case> cases{
      {{Start(1), Finish(1, 0), Start(3)}, "level 3 followed level 1"},
      {{Start(2)}, "level 2 followed level 0"},
      {{Start(1), Start(2)}, "level 2 started before level 1 finished"},
      {{Start(1), Finish(1, 0), Finish(1, 0)}, "a second level_finish for level 1"},
      {{Start(1), Star("Pour"), Star("Pour")}, "level 1: a second Pour star"},
      {{Start(1), Star("Weight"), Star("Pour"), Star("Shot"), Star("Extra")}, "level 1: 4 stars"},
      {{Start(1), Finish(1, 50)}, "level 1: progress 50"},
      {{Start(1), Star("Shot"), Finish(1, 0)}, "level 1: progress 0 with 1 stars"},
      {{Start(1), Finish(2, 0)}, "level 1 finished as level '2'"},
      {{Start(1), Finish(1, 0), Star("Shot")}, "a star after level 1 had finished"},
  };
  // One broken event can raise several problems: progress 50 is both an unknown step and a
  // mismatch with 0 stars. So the expected text only has to be among them.
  for (const Case& c : cases) EXPECT_THAT(ProblemsOf(c.events), ::testing::Contains(HasSubstr(c.problem))) << c.problem;
}

// `objects` and `threads` end up in the sample's counts; `t` and `kind` are skipped.
json Stats(int levels, std::int64_t heap, std::int64_t resident, int objects = 300) {
  return {{"t", levels * 40.0}, {"kind", "stats"},    {"levels", levels},          {"objects", objects},
          {"threads", 1},       {"heap_bytes", heap}, {"resident_bytes", resident}};
}

TEST(StatsSeries, AFlatRunPassesWhateverItsWarmUpDid) {
  StatsSeries series;
  // Memory settles during the warm-up, then wobbles without growing.
  for (int level = 1; level <= 100; ++level) {
    // Swings between 0 and 18000 bytes in a cycle of seven levels, far more than the limit per
    // level, yet its slope over the run stays near zero.
    const std::int64_t wobble = (level % 7) * 3000;
    series.Add(level < 20 ? Stats(level, level * 100000, level * 200000, 250 + level)
                          : Stats(level, 5000000 + wobble, 40 << 20, 300));
  }
  const SoakFigures figures = series.Figures(20);
  // Levels 20 to 100 are 81 samples, and the first is the baseline.
  EXPECT_EQ(figures.measuredLevels, 80);
  EXPECT_EQ(figures.countsAtWarmUp.at("objects"), 300);
  EXPECT_EQ(figures.residentGrowth, 0);
  EXPECT_LT(std::abs(figures.heapBytesPerLevel), 16.0);
  EXPECT_THAT(CheckSoak(figures, SoakLimits{}), ElementsAre());
}

TEST(StatsSeries, GrowthAndDriftAfterTheWarmUpFail) {
  StatsSeries series;
  // 40 bytes of heap per level hidden under a larger wobble, a page of memory every level, and one
  // scene object left behind at level 60.
  for (int level = 10; level <= 110; ++level) {
    // The wobble is symmetric about level 60, the middle of the run, so it adds nothing to the
    // slope. The quarters' medians still rise: 5001360, 5002400, 5003360 and 5004400.
    series.Add(
        Stats(level, 5000000 + 40 * level + (level % 2) * 1000, (40 << 20) + level * 4096, level >= 60 ? 301 : 300));
  }
  const SoakFigures figures = series.Figures(10);
  EXPECT_NEAR(figures.heapBytesPerLevel, 40.0, 2.0);
  EXPECT_EQ(figures.residentGrowth, 100 * 4096);
  // The resident limit is set below the 409600 bytes of growth, as the default of 1 MiB would let
  // them pass. The matchers also fix the order: resident memory, heap, counts.
  EXPECT_THAT(CheckSoak(figures, SoakLimits{.residentGrowthBytes = 100 * 1024, .heapBytesPerLevel = 16.0}),
              ElementsAre(HasSubstr("resident memory grew by 409600 bytes"),
                          HasSubstr("live heap grew by 40.0 bytes per level, in every quarter"),
                          "a count changed: objects: 300 at level 10, 301 at level 60"));
}

TEST(StatsSeries, OneHighWaterStepIsNoLeak) {
  StatsSeries series;
  // A buffer grows once by 5 KiB at level 90 and never again: a steep slope over a short run, but
  // no growth in three of its four quarters.
  for (int level = 60; level <= 240; ++level) series.Add(Stats(level, level < 90 ? 5000000 : 5005120, 40 << 20));
  // The first quarter, levels 60 to 104, has 30 low samples out of 45, so its median is 5000000.
  // The other three share 5005120: one rise, then none, while the slope is about 23 bytes per
  // level.
  const SoakFigures figures = series.Figures(60);
  EXPECT_GT(figures.heapBytesPerLevel, 16.0);
  EXPECT_FALSE(figures.heapRisesInEveryQuarter);
  EXPECT_THAT(CheckSoak(figures, SoakLimits{}), ElementsAre());
}

TEST(StatsSeries, ARunThatEndsWithinItsWarmUpIsNoPass) {
  StatsSeries series;
  // The only sample lies before level 50, so there is no baseline and the sole problem is the
  // missing measurement.
  series.Add(Stats(1, 1000, 1000));
  EXPECT_THAT(CheckSoak(series.Figures(50), SoakLimits{}), ElementsAre(HasSubstr("no stats after the warm-up")));
}

}  // namespace
}  // namespace soak
