// The command line: accepted options, and bad ones refused with status 2 and the usage.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "app/command_line.h"

namespace app {
namespace {

using ::testing::HasSubstr;

// Builds the argument array main would get, with the program's name in slot 0. The vector is taken
// by value, so the insertion leaves the caller's list alone. No null pointer follows the last
// argument, so the count is the only end the parser can go by.
ParseResult Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "scrapcast");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, ReadsEveryOption) {
  const ParseResult result = Parse({"--headless", "--seed", "42", "--time-limit", "1.5", "--levels", "3", "--frames",
                                    "60", "--trace", "-", "--audio", "off"});
  // An assertion that stops the test, because the lines below look inside the optional.
  ASSERT_TRUE(result.options);
  EXPECT_TRUE(result.options->headless);
  EXPECT_EQ(result.options->seed, 42u);
  // 1.5 has an exact binary form, so plain equality holds without a tolerance.
  EXPECT_EQ(result.options->timeLimitSeconds, 1.5);
  EXPECT_EQ(result.options->levels, 3);
  EXPECT_EQ(result.options->frames, 60);
  EXPECT_EQ(result.options->tracePath, "-");
  EXPECT_EQ(result.options->audio, AudioMode::Off);
  // Width comes before height, in the option's text as in the pair.
  EXPECT_EQ(Parse({"--size", "1440x2560"}).options->windowSize, std::pair(1440, 2560));
  EXPECT_EQ(Parse({"--graphics", "full"}).options->graphics, engine::RenderQuality::Full);
  EXPECT_EQ(Parse({"--graphics", "light"}).options->graphics, engine::RenderQuality::Light);
  // Named choices read in any case.
  EXPECT_EQ(Parse({"--graphics", "Full"}).options->graphics, engine::RenderQuality::Full);
  EXPECT_EQ(Parse({"--autoplay", "CHAOS"}).options->autoplay, AutoplayMode::Chaos);
  EXPECT_EQ(Parse({"--audio", "Simulated"}).options->audio, AudioMode::Simulated);
}

// An empty command line is valid. A time limit of 0 is refused when given, so a false value here
// can only mean that no limit was set.
TEST(CommandLine, DefaultsLeaveTheRunUnlimitedAndUnseeded) {
  const ParseResult result = Parse({});
  ASSERT_TRUE(result.options);
  EXPECT_FALSE(result.options->headless);
  EXPECT_FALSE(result.options->seed);
  EXPECT_FALSE(result.options->timeLimitSeconds);
  EXPECT_EQ(result.options->audio, AudioMode::Default);
  EXPECT_EQ(result.options->graphics, engine::RenderQuality::Automatic);
}

// A leading zero does not switch to octal: "010" gives 10, where an octal reading would give 8.
// Time limits also take an exponent, so "1e1" is ten seconds.
TEST(CommandLine, NumbersAreReadInDecimalOnly) {
  const ParseResult result = Parse({"--seed", "010", "--levels", "007", "--time-limit", "1e1"});
  ASSERT_TRUE(result.options) << result.output;
  EXPECT_EQ(result.options->seed, 10u);
  EXPECT_EQ(result.options->levels, 7);
  EXPECT_EQ(result.options->timeLimitSeconds, 10.0);
  // The largest unsigned 64-bit value, 2^64 - 1. Reading it as a signed number would overflow, and
  // going through a double would round it up to 2^64.
  EXPECT_EQ(Parse({"--seed", "18446744073709551615"}).options->seed, 18446744073709551615u);
}

// One refused command line. The loop below labels its failures with arguments[0], so an entry
// needs at least one argument.
struct Refusal {
  std::vector<const char*> arguments;
  const char* problem;  // part of the message that says what is wrong
};

TEST(CommandLine, BadOptionsAndValuesExitWithStatusTwoTheProblemAndTheUsage) {
  // The numeric rows sit just past the limits: 2147483648 is one above the largest int, and
  // 18446744073709551616 is one above the largest 64-bit seed. Text that is no decimal number,
  // such as 0x10, gets a different message from a number outside the range, such as -3. Two rows
  // lean on the machine's files: /no/such/folder must be missing, and /etc/hostname must be a
  // regular file for --export-sounds to be refused with this message.
  const std::vector<Refusal> refusals = {
      {{"--bogus"}, "--bogus"},
      {{"--seed", "abc"}, "--seed: 'abc' is not a number"},
      {{"--seed", "0x10"}, "'0x10' is not a number"},
      {{"--seed", "-3"}, "-3 is out of range; give a whole number from 0 to 18446744073709551615"},
      {{"--seed", "18446744073709551616"}, "18446744073709551616 is out of range"},
      {{"--time-limit", "nan"}, "nan is out of range; give a finite number of seconds above 0"},
      {{"--time-limit", "inf"}, "inf is out of range"},
      {{"--time-limit", "1e999"}, "1e999 is out of range"},
      {{"--time-limit", "-1"}, "-1 is out of range"},
      {{"--time-limit", "0"}, "0 is out of range"},
      {{"--time-limit", "soon"}, "'soon' is not a number"},
      {{"--levels", "0"}, "0 is out of range; give a whole number from 1 to 2147483647"},
      {{"--levels", "2147483648"}, "2147483648 is out of range"},
      {{"--frames", "0"}, "0 is out of range; give a whole number from 1 to 2147483647"},
      {{"--audio", "loud"}, "'loud' is not a sound output; use device, simulated or off"},
      {{"--audio", "1"}, "'1' is not a sound output"},
      {{"--generate-levels", ""}, "--generate-levels: the value is empty"},
      {{"--trace", ""}, "--trace: the value is empty"},
      {{"--seed", ""}, "'' is not a number"},
      {{"--data", "/no/such/folder"}, "/no/such/folder"},
      {{"--export-sounds", "/etc/hostname"}, "'/etc/hostname' is a file; give a folder"},
      {{"--headless", "--screenshot", "x.png"}, "--screenshot needs a window"},
      {{"--headless", "--screenshot-dir", "shots"}, "--screenshot-dir needs a window"},
      {{"--headless", "--size", "360x640"}, "--size sets the window"},
      {{"--size", "360"}, "'360' is not a size"},
      {{"--size", "360x-640"}, "'360x-640' is not a size"},
      {{"--size", "32x640"}, "32x640 is out of range"},
      {{"--screenshot-dir", ""}, "--screenshot-dir: the value is empty"},
      {{"--generate-levels", "1-3", "--export-sounds", "sounds"}, "give one of them per run"},
      {{"--analytics", "maybe"}, "'maybe' is neither on nor off"},
      {{"--analytics-url", "ftp://127.0.0.1/events"}, "'ftp://127.0.0.1/events' is not an http:// or https:// URL"},
      {{"--analytics-url", "127.0.0.1:8080"}, "is not an http:// or https:// URL"},
      {{"--analytics-db", ""}, "--analytics-db: the value is empty"},
      {{"--trace"}, "--trace"},
      {{"--graphics", "ultra"}, "'ultra' is not a look; use auto, full or light"},
      {{"--autoplay", "monkey"}, "'monkey' is not a bot; use perfect, random or chaos"},
      {{"--trace-stats"}, "--trace-stats adds to the trace; give --trace FILE"},
      {{"--replay", "run.jsonl", "--seed", "3"}, "--seed is taken from the trace that --replay plays again"},
      {{"--replay", "run.jsonl", "--autoplay", "random"}, "--autoplay is taken from the trace"},
      {{"--replay", "run.jsonl", "--audio", "off"}, "--audio is taken from the trace"},
      {{"--replay", "run.jsonl", "--screenshot", "x.png"}, "it cannot go with --screenshot"},
      {{"--replay", "run.jsonl", "--generate-levels", "1-2"}, "it cannot go with --generate-levels"}};
  // The checks in this loop are EXPECTs, so one wrong row does not hide the results of the rows
  // after it.
  for (const Refusal& refusal : refusals) {
    const ParseResult result = Parse(refusal.arguments);
    // Names the row in a failure, for instance "--seed '0x10' is not a number". The std::string in
    // the middle is what makes the plus signs join text instead of adding pointers.
    const std::string shown = refusal.arguments[0] + std::string(" ") + refusal.problem;
    // A refused command line yields no options at all, so there is no half-filled set for a caller
    // to run with.
    EXPECT_FALSE(result.options) << shown;
    EXPECT_EQ(result.exitCode, 2) << shown;
    EXPECT_THAT(result.output, HasSubstr(refusal.problem));
    EXPECT_THAT(result.output, HasSubstr("Usage: scrapcast")) << shown;
    // The problem has to come first, on a line of its own under 200 characters, with the usage
    // after it. Output without a line break fails as well, since find_first_of then returns npos,
    // the largest possible value.
    EXPECT_LT(result.output.find_first_of('\n'), 200u) << "one short line of problem: " << result.output;
  }
}

TEST(CommandLine, ReadsTheAnalyticsOptions) {
  const ParseResult result = Parse({"--analytics-url", "https://collector.example/events", "--analytics-db",
                                    "/tmp/queue.sqlite", "--analytics", "off"});
  ASSERT_TRUE(result.options);
  EXPECT_EQ(result.options->analyticsUrl, "https://collector.example/events");
  EXPECT_EQ(result.options->analyticsDb, "/tmp/queue.sqlite");
  EXPECT_TRUE(result.options->analyticsOff);
  // Saying "on" and saying nothing give the same result, so analyticsOff cannot tell whether the
  // option was present.
  EXPECT_FALSE(Parse({"--analytics", "on"}).options->analyticsOff);
  EXPECT_FALSE(Parse({}).options->analyticsOff);
}

TEST(CommandLine, ReadsTheBotsAndTheStatsOfTheTrace) {
  // --trace-stats is refused without --trace, so the two have to be given together here.
  const ParseResult result = Parse({"--autoplay", "chaos", "--trace", "run.jsonl", "--trace-stats"});
  ASSERT_TRUE(result.options) << result.output;
  EXPECT_EQ(result.options->autoplay, AutoplayMode::Chaos);
  EXPECT_TRUE(result.options->traceStats);
  // A trace alone does not turn the stats on; they have to be asked for.
  EXPECT_FALSE(Parse({"--trace", "-"}).options->traceStats);
}

// The counterpart of the --replay rows among the refusals: seed, autoplay and audio must come from
// the recording, while a level limit, a new trace, a data folder and --headless may be given
// beside it. The data folder is "." because a folder that does not exist would be refused. The
// replayed file itself is only a name at this point, so run.jsonl need not exist.
TEST(CommandLine, ReplayTakesLimitsTheTraceAndTheDataBesideIt) {
  const ParseResult result =
      Parse({"--replay", "run.jsonl", "--levels", "2", "--headless", "--trace", "-", "--data", "."});
  ASSERT_TRUE(result.options) << result.output;
  EXPECT_EQ(result.options->replayPath, "run.jsonl");
  EXPECT_EQ(result.options->levels, 2);
}

// Help and version end the run as a success with their text in output, unlike a refusal, which
// also prints the usage but has status 2.
TEST(CommandLine, HelpAndVersionExitWithStatusZero) {
  const ParseResult help = Parse({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_THAT(help.output, HasSubstr("--headless"));
  const ParseResult version = Parse({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // Only the leading "0." is pinned, so minor releases pass, and a move to major version 1 needs a
  // change here.
  EXPECT_THAT(version.output, HasSubstr("scrapcast 0."));
}

}  // namespace
}  // namespace app
