// The program from the outside: a headless run with its trace, and refusals before the start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "e2e/program_runner.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;

TEST(Program, HeadlessRunWithTraceOnStandardOutputEndsCleanly) {
  const ProgramRun run = RunScrapcast({"--headless", "--seed", "1", "--time-limit", "1", "--trace", "-"});
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  for (const auto& event : run.TraceEvents()) {
    EXPECT_TRUE(event.contains("t") && event["t"].is_number()) << event;
    EXPECT_TRUE(event.contains("kind") && event["kind"].is_string()) << event;
    EXPECT_LE(event["t"].get<double>(), 1.0) << event;
  }
}

TEST(Program, UnknownOptionPrintsTheProblemAndTheUsageAndExitsWithTwo) {
  const ProgramRun run = RunScrapcast({"--headless", "--fly"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(run.standardError, HasSubstr("--fly"));
  EXPECT_THAT(run.standardError, HasSubstr("Usage: scrapcast"));
}

TEST(Program, BrokenDataFolderStopsTheRunBeforeItStarts) {
  const ProgramRun run = RunScrapcast({"--headless", "--data", "/", "--time-limit", "1"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(run.standardError, HasSubstr("levels.toml"));
}

TEST(Program, GameStartsWithItsLaunchLineThenTheFirstLevel) {
  const ProgramRun run = RunScrapcast({"--headless", "--seed", "3", "--time-limit", "5", "--trace", "-"});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  int launchLine = -1;
  int levelStart = -1;
  const auto events = run.TraceEvents();
  for (int i = 0; i < static_cast<int>(events.size()); ++i) {
    const auto& event = events[i];
    if (event["kind"] == "log" && event["text"] == "qwer" && launchLine < 0) launchLine = i;
    if (event["kind"] == "analytics" && event["name"] == "level_start" && levelStart < 0) {
      levelStart = i;
      EXPECT_EQ(event["params"], nlohmann::json({{"level", 1}}));
    }
  }
  ASSERT_GE(launchLine, 0);
  EXPECT_GT(levelStart, launchLine);
}

TEST(Program, SameSeedGivesTheSameTrace) {
  const std::vector<std::string> arguments{"--headless", "--seed", "11", "--time-limit", "2", "--trace", "-"};
  EXPECT_EQ(RunScrapcast(arguments).standardOutput, RunScrapcast(arguments).standardOutput);
}

}  // namespace
}  // namespace e2e
