// --replay plays a recorded trace again, headless: a headless run and a windowed session give their
// traces back after the header; a broken recording is refused with one message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "e2e/program_runner.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;

// Named by process, so that runs of the suite side by side (a second build tree) keep to their own files.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name)).string();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text after the first line, and the first line as JSON.
std::pair<nlohmann::json, std::string> SplitHeader(const std::string& trace) {
  const std::size_t end = trace.find('\n');
  if (end == std::string::npos) return {nlohmann::json(), trace};
  return {nlohmann::json::parse(trace.substr(0, end), nullptr, false), trace.substr(end + 1)};
}

int CountKind(const std::string& trace, const std::string& kind) {
  int count = 0;
  for (std::size_t at = trace.find("\"kind\":\"" + kind + "\""); at != std::string::npos;
       at = trace.find("\"kind\":\"" + kind + "\"", at + 1))
    ++count;
  return count;
}

// Records `arguments` into a trace file, replays it to standard output; gives both traces.
std::pair<std::string, std::string> RecordAndReplay(std::vector<std::string> arguments, const std::string& name) {
  const std::string recording = TempPath(name);
  arguments.insert(arguments.end(), {"--trace", recording});
  RunSettings settings;
  settings.timeoutSeconds = 240;
  const ProgramRun recorded = RunScrapcast(arguments, settings);
  EXPECT_EQ(recorded.exitCode, 0) << recorded.standardError;
  const ProgramRun replayed = RunScrapcast({"--replay", recording, "--trace", "-"}, settings);
  std::string trace = ReadFile(recording);
  // The recorded header names the seed, which an unseeded run draws: a failure can be run again.
  EXPECT_EQ(replayed.exitCode, 0) << replayed.standardError << "\nrecorded: " << trace.substr(0, trace.find('\n'));
  std::filesystem::remove(recording);
  return {trace, replayed.standardOutput};
}

void ExpectSameHeaderButTheInputsSource(const nlohmann::json& recorded, const nlohmann::json& replayed,
                                        const std::string& recording) {
  ASSERT_TRUE(recorded.is_object() && replayed.is_object());
  EXPECT_EQ(recorded["kind"], "run");
  EXPECT_EQ(replayed["replay"], TempPath(recording));
  EXPECT_EQ(replayed["autoplay"], "off");
  nlohmann::json same = replayed;
  same["replay"] = recorded["replay"];
  same["autoplay"] = recorded["autoplay"];
  EXPECT_EQ(same, recorded);
}

TEST(Replay, AHeadlessRandomBotRunReplayedGivesTheSameTraceAfterItsHeader) {
  const auto [recorded, replayed] = RecordAndReplay(
      {"--headless", "--seed", "21", "--autoplay", "random", "--levels", "2"}, "scrapcast_replay_a.jsonl");
  const auto [recordedHeader, recordedRest] = SplitHeader(recorded);
  const auto [replayedHeader, replayedRest] = SplitHeader(replayed);
  ExpectSameHeaderButTheInputsSource(recordedHeader, replayedHeader, "scrapcast_replay_a.jsonl");
  EXPECT_GT(CountKind(recordedRest, "input"), 20);
  EXPECT_EQ(CountKind(recordedRest, "star"), CountKind(replayedRest, "star"));
  EXPECT_EQ(CountKind(replayedRest, "analytics"), 5) << "two levels started and finished, the third started";
  EXPECT_TRUE(recordedRest == replayedRest) << "the traces differ after their headers";
}

TEST(Replay, AnUnseededRunNamesItsSeedAndReplaysTheSame) {
  const auto [recorded, replayed] =
      RecordAndReplay({"--headless", "--autoplay", "perfect", "--time-limit", "30"}, "scrapcast_replay_b.jsonl");
  const auto [recordedHeader, recordedRest] = SplitHeader(recorded);
  EXPECT_TRUE(recordedHeader["seed"].is_number_unsigned());
  EXPECT_GT(CountKind(recordedRest, "input"), 0);
  EXPECT_TRUE(recordedRest == SplitHeader(replayed).second) << "the traces differ after their headers";
}

TEST(Replay, AWindowedSessionReplayedHeadlessRunsTheSameFramesAndGivesTheSameTraceAfterItsHeader) {
  // A window on SDL's offscreen driver, played by the bot through the window's frames and pointer path.
  const auto [recorded, replayed] =
      RecordAndReplay({"--autoplay", "random", "--seed", "5", "--levels", "1", "--audio", "off", "--analytics", "off"},
                      "scrapcast_replay_c.jsonl");
  const auto [recordedHeader, recordedRest] = SplitHeader(recorded);
  const auto [replayedHeader, replayedRest] = SplitHeader(replayed);
  EXPECT_EQ(recordedHeader["headless"], false);
  EXPECT_EQ(replayedHeader["headless"], true);
  EXPECT_GT(CountKind(recordedRest, "frame"), 100);
  EXPECT_GT(CountKind(recordedRest, "input"), 10);
  EXPECT_EQ(CountKind(recordedRest, "stage"), 7) << "one whole level";
  // A window times a level by the system clock, a replay by game time: whole seconds apart by chance.
  const std::regex levelTime(R"("time":[0-9]+)");
  EXPECT_TRUE(std::regex_replace(recordedRest, levelTime, "") == std::regex_replace(replayedRest, levelTime, ""))
      << "the traces differ after their headers";
}

TEST(Replay, ABrokenRecordingIsRefusedWithOneMessageAndStatusTwo) {
  const std::string good = TempPath("scrapcast_replay_good.jsonl");
  const ProgramRun recorded = RunScrapcast({"--headless", "--seed", "4", "--time-limit", "3", "--trace", good});
  ASSERT_EQ(recorded.exitCode, 0) << recorded.standardError;
  const std::string trace = ReadFile(good);
  std::filesystem::remove(good);
  const std::size_t insideALine = trace.rfind('\n', trace.size() / 2) + 10;
  const struct {
    const char* what;
    std::string text;
    const char* problem;
  } cases[] = {
      {"cut short", trace.substr(0, insideALine), "is not a trace event"},
      {"not a trace", "#!/bin/sh\necho hello\n", "line 1 of the replayed trace"},
      {"binary",
       std::string("\x7f"
                   "ELF\0\0\xff\xfe",
                   8),
       "line 1 of the replayed trace"},
  };
  const std::string path = TempPath("scrapcast_replay_broken.jsonl");
  for (const auto& broken : cases) {
    std::ofstream(path, std::ios::binary) << broken.text;
    const ProgramRun run = RunScrapcast({"--replay", path});
    EXPECT_EQ(run.exitCode, 2) << broken.what;
    EXPECT_THAT(run.standardError, HasSubstr(broken.problem)) << broken.what;
    EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1) << run.standardError;
  }
  std::filesystem::remove(path);
  const ProgramRun missing = RunScrapcast({"--replay", "/no/such/trace.jsonl"});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_THAT(missing.standardError, HasSubstr("does not exist"));
}

}  // namespace
}  // namespace e2e
