// The command line: accepted options, and bad ones refused with status 2 and the usage.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

namespace app {
namespace {

using ::testing::HasSubstr;

ParseResult Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "scrapcast");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, ReadsEveryOption) {
  const ParseResult result =
      Parse({"--headless", "--seed", "42", "--time-limit", "1.5", "--levels", "3", "--trace", "-", "--audio", "off"});
  ASSERT_TRUE(result.options);
  EXPECT_TRUE(result.options->headless);
  EXPECT_EQ(result.options->seed, 42u);
  EXPECT_EQ(result.options->timeLimitSeconds, 1.5);
  EXPECT_EQ(result.options->levels, 3);
  EXPECT_EQ(result.options->tracePath, "-");
  EXPECT_EQ(result.options->audio, AudioMode::Off);
}

TEST(CommandLine, DefaultsLeaveTheRunUnlimitedAndUnseeded) {
  const ParseResult result = Parse({});
  ASSERT_TRUE(result.options);
  EXPECT_FALSE(result.options->headless);
  EXPECT_FALSE(result.options->seed);
  EXPECT_FALSE(result.options->timeLimitSeconds);
  EXPECT_EQ(result.options->audio, AudioMode::Default);
}

TEST(CommandLine, BadOptionsAndValuesExitWithStatusTwoAndTheUsage) {
  const std::vector<std::vector<const char*>> bad = {{"--bogus"},
                                                     {"--seed", "x"},
                                                     {"--seed", "-3"},
                                                     {"--time-limit", "0"},
                                                     {"--time-limit", "soon"},
                                                     {"--audio", "loud"},
                                                     {"--levels", "0"},
                                                     {"--data", "/no/such/folder"},
                                                     {"--trace"}};
  for (const auto& arguments : bad) {
    const ParseResult result = Parse(arguments);
    EXPECT_FALSE(result.options) << arguments[0];
    EXPECT_EQ(result.exitCode, 2) << arguments[0];
    EXPECT_THAT(result.output, HasSubstr("Usage: scrapcast")) << arguments[0];
  }
}

TEST(CommandLine, HelpAndVersionExitWithStatusZero) {
  const ParseResult help = Parse({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_THAT(help.output, HasSubstr("--headless"));
  const ParseResult version = Parse({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_THAT(version.output, HasSubstr("scrapcast 0."));
}

}  // namespace
}  // namespace app
