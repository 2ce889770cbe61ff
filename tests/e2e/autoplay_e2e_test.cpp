// The bots play whole levels headless: levels in order, one finish per start, stages in order with
// the stage controller's timings, and stars that match the reported progress.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "e2e/program_runner.h"
#include "soak/trace_checks.h"

namespace e2e {
namespace {

// Plays whole levels with three different bots and judges the runs by their traces alone. LevelsOf
// folds the flat event stream into one Level per "level_start", adding later stage, star and
// finish events to the newest one; ExpectWholeLevelsInOrder then compares these records with the
// expected stages, timings and progress. This relies on the order of events, since an event
// belongs to the level started last before it. The chaos run skips the folding and hands the raw
// events to soak::LevelRules.
struct Level {
  int number = 0;
  std::vector<std::string> stages;
  std::map<std::string, double> stageTimes;
  int stars = 0;
  // Stays -1 when the trace holds no "level_finish" for the level, as for one started just before
  // the run ended.
  int progress = -1;
  int time = -1;
  double startedAt = 0.0;  // the time of its "level_start"
};

// The levels of a trace, from the stage, star and analytics events.
std::vector<Level> LevelsOf(const ProgramRun& run) {
  std::vector<Level> levels;
  for (const nlohmann::json& event : run.TraceEvents()) {
    const std::string kind = event["kind"];
    if (kind == "analytics" && event["name"] == "level_start") {
      Level level;
      level.number = event["params"]["level"].get<int>();
      level.startedAt = event["t"].get<double>();
      levels.push_back(level);
    } else if (levels.empty()) {
      // back() needs a level to exist, so what the trace holds before the first start, such as its
      // header, is passed over.
      continue;
    } else if (kind == "stage") {
      EXPECT_EQ(event["level"].get<int>(), levels.back().number);
      levels.back().stages.push_back(event["stage"]);
      levels.back().stageTimes[event["stage"]] = event["t"].get<double>();
    } else if (kind == "star") {
      ++levels.back().stars;
    } else if (kind == "analytics" && event["name"] == "level_finish") {
      const nlohmann::json& params = event["params"];
      // The finish event carries the level as text, "1", while the start event carries it as a
      // number.
      EXPECT_EQ(params["level"], std::to_string(levels.back().number));
      EXPECT_EQ(params["result"], "win");
      levels.back().progress = params["progress"];
      levels.back().time = params["time"];
    }
  }
  return levels;
}

RunSettings LongRun() {
  RunSettings settings;
  settings.timeoutSeconds = 300;
  return settings;
}

void ExpectWholeLevelsInOrder(const std::vector<Level>& levels, int count) {
  // More than `count` is accepted, since the last finish can already have started one more level.
  ASSERT_GE(static_cast<int>(levels.size()), count);
  const std::vector<std::string> stages{"collecting", "melting", "casting", "opening", "breaking", "prize", "end"};
  for (int i = 0; i < count; ++i) {
    const Level& level = levels[static_cast<std::size_t>(i)];
    SCOPED_TRACE(level.number);
    EXPECT_EQ(level.number, i + 1);
    EXPECT_EQ(level.stages, stages);
    // Integer division gives the thirds: 1 star is 100 / 3 = 33, 2 stars are 200 / 3 = 66 and 3
    // stars are 100.
    EXPECT_EQ(level.progress, level.stars * 100 / 3);
    // From the blow to the end: 0.1 s to the break, 1 s to the prize view, 5 s of it.
    EXPECT_NEAR(level.stageTimes.at("prize") - level.stageTimes.at("breaking"), 1.1, 0.021);
    EXPECT_NEAR(level.stageTimes.at("end") - level.stageTimes.at("prize"), 5.0, 0.021);
    EXPECT_GE(level.stageTimes.at("casting") - level.stageTimes.at("melting"), 3.7);  // ten ticks, then 1 s
    // Whole seconds from the level's start to its end.
    EXPECT_EQ(level.time, static_cast<int>(std::floor(level.stageTimes.at("end") - level.startedAt + 1e-6)));
  }
}

TEST(Autoplay, ThePerfectBotFinishesLevelsInOrderWithThreeStars) {
  const ProgramRun run =
      RunScrapcast({"--headless", "--seed", "1", "--autoplay", "perfect", "--levels", "5", "--trace", "-"}, LongRun());
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const std::vector<Level> levels = LevelsOf(run);
  ExpectWholeLevelsInOrder(levels, 5);
  int perfect = 0;
  for (int i = 0; i < 5; ++i) perfect += levels[static_cast<std::size_t>(i)].progress == 100 ? 1 : 0;
  EXPECT_GE(perfect, 4);
}

TEST(Autoplay, TheRandomBotFinishesEveryLevelWithAProgressOfThirds) {
  const ProgramRun run =
      RunScrapcast({"--headless", "--seed", "3", "--autoplay", "random", "--levels", "5", "--trace", "-"}, LongRun());
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const std::vector<Level> levels = LevelsOf(run);
  ExpectWholeLevelsInOrder(levels, 5);
  for (const Level& level : levels) {
    if (level.progress >= 0) {
      EXPECT_THAT(level.progress, ::testing::AnyOf(0, 33, 66, 100));
    }
  }
}

TEST(Autoplay, TheChaosBotBreaksNoLevelRuleAndEveryLevelFinishes) {
  const ProgramRun run =
      RunScrapcast({"--headless", "--seed", "11", "--autoplay", "chaos", "--levels", "12", "--trace", "-"}, LongRun());
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  soak::LevelRules rules;
  for (const nlohmann::json& event : run.TraceEvents()) {
    rules.Add(event);
    // The kind is checked first because "level" is text in a log event but a number in a stage
    // event, where value() with a text default would throw.
    if (event["kind"] == "log") {
      EXPECT_NE(event.value("level", ""), "error") << event.dump();
    }
  }
  EXPECT_EQ(rules.finishedLevels(), 12);
  for (const std::string& problem : rules.problems()) ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace e2e
