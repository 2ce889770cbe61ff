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

}  // namespace
}  // namespace e2e
