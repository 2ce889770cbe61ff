// Reading a recorded trace back for a replay: its header, its input, its end, and what is refused.
#include "app/replay_trace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace app {
namespace {

using ::testing::HasSubstr;

// The macro has to be a string literal, because the compiler joins it with its raw neighbours. The
// quotes around the version belong to those neighbours: the first ends with one and the second
// starts with one. Other tests depend on the contents: 3 levels, 100 frames, and "true" and
// "simulated" as words they search for and replace.
const std::string kHeader = R"({"t":0,"kind":"run","version":")" SCRAPCAST_VERSION
                            R"(","seed":9,"headless":true,"width":1080.0,"height":1920.0,"levels":3,"timeLimit":null,)"
                            R"("frames":100,"data":null,"audio":"simulated","autoplay":"random","replay":null})";
// The coordinates have exact float forms, so they can be compared for equality after parsing.
const std::string kDown =
    R"({"t":0.04,"kind":"input","action":"down","pointer":1,"x":10.5,"y":20.25,"width":1080.0,"height":1920.0,"step":1})";
// This canvas is half the size of the one in kDown, which shows that each input keeps the canvas
// it was recorded on. Its step is 2, so putting this line before kDown makes the steps run
// backwards.
const std::string kUp =
    R"({"t":0.06,"kind":"input","action":"up","pointer":1,"x":11.0,"y":21.0,"width":540.0,"height":960.0,"step":2})";

class ReplayTraceTest : public ::testing::Test {
 protected:
  // One file per test: ctest runs them side by side.
  std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      (std::string("scrapcast_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".jsonl");
  // Removing a file that was never written is no error, so tests that do not call ReadText can
  // share this.
  void TearDown() override { std::filesystem::remove(path); }

  // Writes the text and reads it back through the real file path. The stream is a temporary that
  // closes at the end of its statement, so the whole text is on file before Read opens it. Opening
  // it again truncates, so a test may call this repeatedly with different texts.
  std::optional<ReplayTrace> ReadText(const std::string& text, std::string& error) {
    std::ofstream(path, std::ios::binary) << text;
    return ReplayTrace::Read(path.string(), error);
  }
};

// The log line between the two inputs must not count as input, and the closing stage line must
// still set the end of the trace.
TEST_F(ReplayTraceTest, ReadsTheHeaderTheInputInOrderAndTheLastLinesTime) {
  std::string error;
  const auto trace = ReadText(kHeader + "\n" + kDown + "\n" +
                                  R"({"t":0.05,"kind":"log","text":"qwer"})"
                                  "\n" +
                                  kUp + "\n" +
                                  R"({"t":0.3,"kind":"stage","level":1,"stage":"melting"})"
                                  "\n",
                              error);
  ASSERT_TRUE(trace) << error;
  EXPECT_EQ(trace->header().seed, 9u);
  // Times become whole microseconds: the last line's t of 0.3 seconds is 300000.
  EXPECT_EQ(trace->end(), 300000);
  ASSERT_EQ(trace->inputs().size(), 2u);
  const RecordedInput& down = trace->inputs()[0];
  EXPECT_EQ(down.step, 1);
  EXPECT_EQ(down.event.id, 1);
  EXPECT_EQ(down.event.phase, engine::PointerPhase::Press);
  EXPECT_EQ(down.event.position, engine::Vec2(10.5f, 20.25f));
  EXPECT_EQ(trace->inputs()[1].event.phase, engine::PointerPhase::Release);
  EXPECT_EQ(trace->inputs()[1].canvas, engine::Vec2(540, 960));
}

TEST_F(ReplayTraceTest, BrokenTracesAreRefusedWithWhatAndWhere) {
  const struct {
    const char* what;
    std::string text;
    const char* problem;
  } cases[] = {
      {"empty", "", "is empty"},
      {"cut in the middle of a line", kHeader + "\n" + kDown.substr(0, 40), "line 2 of the replayed trace"},
      {"not JSON", "hello\n", "line 1 of the replayed trace"},
      {"no header", kDown + "\n", "does not begin with a run event"},
      {"a bad header",
       R"({"t":0,"kind":"run","seed":1})"
       "\n",
       "line 1 of the replayed trace"},
      {"an unknown action",
       kHeader + "\n" +
           R"({"t":0,"kind":"input","action":"tap"})"
           "\n",
       "action is \"tap\", not down, move or up"},
      {"a position that is not a number",
       kHeader + "\n" + R"({"t":0,"kind":"input","action":"up","pointer":0,"x":"1"})",
       "'x' is missing or not a finite number"},
      {"a step going back", kHeader + "\n" + kUp + "\n" + kDown + "\n", "line 3 of the replayed trace"},
      {"a time out of range",
       kHeader + "\n" +
           R"({"t":1e300,"kind":"log"})"
           "\n",
       "its time t is 1e+300, not from 0"},
      {"a line without time",
       kHeader + "\n" +
           R"({"kind":"log"})"
           "\n",
       "line 2"},
      {"one endless line", std::string(2 << 20, 'x'), "is longer than"},
      {"input before the first of the frames", kHeader + "\n" + kDown + "\n" + R"({"t":0,"kind":"frame","delta":0.01})",
       "input came before the first frame"},
      {"a frame of no length", kHeader + "\n" + R"({"t":0,"kind":"frame"})", "the frame event's delta is missing"},
  };
  // A case passes only when the message fits too, so a trace refused for some other reason still
  // shows up as a failure.
  for (const auto& broken : cases) {
    std::string error;
    EXPECT_FALSE(ReadText(broken.text, error)) << broken.what;
    EXPECT_THAT(error, HasSubstr(broken.problem)) << broken.what;
  }
}

// The place in the file decides, not the time: both inputs carry a later t than the last frame
// line, yet they belong to the second frame because they follow its line.
TEST_F(ReplayTraceTest, AWindowsInputBelongsToTheFrameLineBeforeIt) {
  std::string error;
  const auto trace = ReadText(kHeader + "\n" +
                                  R"({"t":0.0,"kind":"frame","delta":0.016667})"
                                  "\n" +
                                  R"({"t":0.016667,"kind":"frame","delta":0.017})"
                                  "\n" +
                                  kDown + "\n" + kUp + "\n" +
                                  R"({"t":0.033667,"kind":"frame","delta":0.25})"
                                  "\n",
                              error);
  ASSERT_TRUE(trace) << error;
  ASSERT_EQ(trace->frames().size(), 3u);
  // The frame's delta of 0.016667 seconds, in microseconds.
  EXPECT_EQ(trace->frames()[0].length, 16667);
  // inputsEnd is a running total of the inputs up to the end of the frame. The first frame has
  // none, the second ends at 2, and the third stays at 2 because it adds none, so a frame's own
  // inputs run from the previous frame's total to its own.
  EXPECT_EQ(trace->frames()[0].inputsEnd, 0u);
  EXPECT_EQ(trace->frames()[1].inputsEnd, 2u);
  EXPECT_EQ(trace->frames()[2].inputsEnd, 2u);
  EXPECT_EQ(trace->frames()[2].length, 250000);
}

TEST_F(ReplayTraceTest, AFolderOrAMissingFileIsNamedAsSuch) {
  std::string error;
  // Calls Read directly, since ReadText would create the file whose absence is being tested.
  EXPECT_FALSE(ReplayTrace::Read(std::filesystem::temp_directory_path().string(), error));
  EXPECT_THAT(error, HasSubstr("is not a regular file"));
  EXPECT_FALSE(ReplayTrace::Read("/no/such/trace.jsonl", error));
  EXPECT_THAT(error, HasSubstr("'/no/such/trace.jsonl' does not exist"));
}

TEST_F(ReplayTraceTest, TheReplayTakesTheRecordedOptionsUnderTheLimitsGivenBesideIt) {
  std::string error;
  auto trace = ReadText(kHeader + "\n", error);
  ASSERT_TRUE(trace) << error;
  Options given;
  given.replayPath = path.string();
  given.tracePath = "-";
  // Tighter than the recorded 3, so the check below shows which of the two wins.
  given.levels = 1;
  const Options replay = trace->ReplayOptions(given);
  EXPECT_TRUE(replay.headless);
  EXPECT_EQ(replay.seed, 9u);
  EXPECT_EQ(replay.autoplay, AutoplayMode::Off) << "the recorded input plays, not the bot";
  EXPECT_EQ(replay.levels, 1) << "given beside --replay";
  EXPECT_EQ(replay.frames, 100) << "recorded headless, where a frame is a step";
  EXPECT_EQ(replay.tracePath, "-");

  // A window's frames do not count steps, and its sound device stays closed in a replay.
  std::string windowed = kHeader;
  // Edits the first match in the header text, which is the value of "headless"; a "true" placed
  // earlier in kHeader would be changed instead.
  windowed.replace(windowed.find("true"), 4, "false");
  windowed.replace(windowed.find("simulated"), 9, "device");
  trace = ReadText(windowed + "\n", error);
  ASSERT_TRUE(trace) << error;
  // The header still records 100 frames; they are dropped only because the run had a window.
  EXPECT_FALSE(trace->ReplayOptions(given).frames);
  EXPECT_EQ(trace->ReplayOptions(given).audio, AudioMode::Simulated);
}

}  // namespace
}  // namespace app
