// The program from the outside: a headless run with its trace, and refusals before the start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stb_image.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>

#include "e2e/program_runner.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Starts the real program once or twice per test and judges it by its exit status, its messages,
// its JSON trace and the pictures it saves. The expected statuses are 0 for a clean end, 1 when a
// display or screenshot folder cannot be had, and 2 when the arguments or the data are refused.
// Headless tests compare trace events or whole traces; windowed ones load the saved PNG and count
// its distinct colours to tell a drawn scene from a bare background.
TEST(Program, HeadlessRunWithTraceOnStandardOutputEndsCleanly) {
  const ProgramRun run = RunScrapcast({"--headless", "--seed", "1", "--time-limit", "1", "--trace", "-"});
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  // TraceEvents fails the test on a line that is not JSON, so this loop also shows that nothing
  // but the trace reaches standard output.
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
  // The root folder can be read but normally holds no levels.toml, so the refusal must come from
  // the missing file.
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
    // The index is taken only while it is still -1, so a later repeat of the line cannot move it.
    if (event["kind"] == "log" && event["text"] == "qwer" && launchLine < 0) launchLine = i;
    if (event["kind"] == "analytics" && event["name"] == "level_start" && levelStart < 0) {
      levelStart = i;
      EXPECT_EQ(event["params"], nlohmann::json({{"level", 1}}));
    }
  }
  ASSERT_GE(launchLine, 0);
  // This also proves that a level start was found: left at -1, levelStart could not exceed a
  // launchLine of 0 or more.
  EXPECT_GT(levelStart, launchLine);
}

TEST(Program, SameSeedGivesTheSameTrace) {
  const std::vector<std::string> arguments{"--headless", "--seed", "11", "--time-limit", "2", "--trace", "-"};
  // Whole outputs are compared, header included, so a clock time or a process number in the trace
  // would break this.
  EXPECT_EQ(RunScrapcast(arguments).standardOutput, RunScrapcast(arguments).standardOutput);
}

TEST(Program, SoundOffGivesTheSameTraceAsSimulatedSoundWithOneMelodyPerClip) {
  // Long enough for the first melody clip to end and the next to start.
  const std::vector<std::string> arguments{"--headless", "--seed", "5", "--time-limit", "35", "--trace", "-"};
  auto withAudio = [&](const char* mode) {
    std::vector<std::string> withMode = arguments;
    withMode.insert(withMode.end(), {"--audio", mode});
    return RunScrapcast(withMode);
  };
  const ProgramRun off = withAudio("off");
  ASSERT_EQ(off.exitCode, 0) << off.standardError;
  // The header names the sound output; everything after it is the same.
  const ProgramRun simulated = withAudio("simulated");
  // Without a newline, npos + 1 wraps to 0 and the whole text is compared.
  const auto afterHeader = [](const std::string& trace) { return trace.substr(trace.find('\n') + 1); };
  EXPECT_THAT(off.standardOutput, StartsWith(R"({"t":0.0,"kind":"run",)"));
  EXPECT_EQ(afterHeader(off.standardOutput), afterHeader(simulated.standardOutput));
  std::vector<double> melodyStarts;
  for (const auto& event : off.TraceEvents()) {
    if (event["kind"] == "sound" && event["type"] == "MainMelody") {
      EXPECT_EQ(event["action"], "play") << event;
      melodyStarts.push_back(event["t"].get<double>());
    }
  }
  ASSERT_EQ(melodyStarts.size(), 2u);
  EXPECT_GT(melodyStarts[1] - melodyStarts[0], 10.0);
}

TEST(Program, WindowedRunDrawsTheInterfaceIntoItsLastFrame) {
  const auto path = std::filesystem::temp_directory_path() / "scrapcast_e2e_window.png";
  // A picture left by an earlier run would let the test pass although this run wrote none.
  std::filesystem::remove(path);
  const ProgramRun run = RunScrapcast({"--time-limit", "0.5", "--audio", "off", "--screenshot", path.string()});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  int width = 0;
  int height = 0;
  int channels = 0;
  // The last argument asks for four channels whatever the file holds, which is why the loop below
  // steps 4 bytes per pixel.
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr) << "no readable PNG at " << path;
  EXPECT_LT(width, height) << "a portrait window";
  std::set<unsigned> colours;
  // Looks at one pixel in 97, which is enough to count colours. Red, green and blue are packed
  // into one number and alpha is ignored: 255, 128, 0 becomes 0xFF8000.
  for (int i = 0; i < width * height; i += 97) {
    const unsigned char* p = pixels + 4 * i;
    colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
  }
  stbi_image_free(pixels);
  std::filesystem::remove(path);
  EXPECT_GE(colours.size(), 5u) << "only the background was drawn";
}

TEST(Program, ScreenshotDirHoldsAPictureOfTheStageNamedByLevelAndStage) {
  const auto folder = std::filesystem::temp_directory_path() / ("scrapcast_e2e_stages_" + std::to_string(getpid()));
  // Pictures of an earlier run must not be mistaken for this one's; the program makes the folder
  // itself.
  std::filesystem::remove_all(folder);
  // Well past the settling of the first stage's viewpoint.
  const ProgramRun run = RunScrapcast({"--time-limit", "2", "--audio", "off", "--screenshot-dir", folder.string()});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const auto picture = folder / "level001_01_collecting.png";
  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* pixels = stbi_load(picture.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr) << "no readable PNG at " << picture;
  EXPECT_LT(width, height) << "a portrait window";
  std::set<unsigned> colours;
  for (int i = 0; i < width * height; i += 97) {
    const unsigned char* p = pixels + 4 * i;
    colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
  }
  stbi_image_free(pixels);
  std::filesystem::remove_all(folder);
  // The bar is higher than the 5 colours asked of the interface picture, so that a few flat
  // colours do not pass for a level scene.
  EXPECT_GE(colours.size(), 20u) << "the level scene was not drawn";
}

TEST(Program, ScreenshotDirThatCannotBeMadeEndsTheRunWithTheReason) {
  // /etc/hostname is normally a plain file, so no folder can be made beneath it, even by root.
  const ProgramRun run = RunScrapcast({"--frames", "1", "--audio", "off", "--screenshot-dir", "/etc/hostname/shots"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.standardError, HasSubstr("cannot make the screenshot folder /etc/hostname/shots"));
}

TEST(Program, WithoutADisplaySaysSoAndHowToRunHeadless) {
  RunSettings settings;
  // SDL_VIDEODRIVER goes too, because it could name a driver that needs no display, such as
  // "offscreen".
  settings.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  settings.timeoutSeconds = 20;
  const ProgramRun run = RunScrapcast({"--time-limit", "5", "--audio", "off"}, settings);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.standardError, HasSubstr("no display was found"));
  EXPECT_THAT(run.standardError, HasSubstr("run with --headless"));
}

class ProgramStoppedBySignal : public ::testing::TestWithParam<int> {};

// No time limit is given, so the signal is what has to end the run. Status 0 shows that the
// program handled it: the runner would report 128 + 2 = 130 for a death by SIGINT and 128 + 15 =
// 143 for SIGTERM.
TEST_P(ProgramStoppedBySignal, StillWritesItsScreenshotAndEndsCleanly) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("scrapcast_e2e_signal_" + std::to_string(GetParam()) + "_" + std::to_string(getpid()) + ".png");
  std::filesystem::remove(path);
  RunSettings settings;
  settings.signal = GetParam();
  settings.signalAfter = "qwer";  // the launch line: the window is open by then
  settings.timeoutSeconds = 30;
  // The trace must go to standard output, since that is where the runner looks for `signalAfter`.
  const ProgramRun run = RunScrapcast({"--audio", "off", "--trace", "-", "--screenshot", path.string()}, settings);
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  int width = 0;
  int height = 0;
  int channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
  // EXPECT rather than ASSERT, so that the clean-up below still runs when there is no picture.
  EXPECT_NE(pixels, nullptr) << "no readable PNG at " << path;
  stbi_image_free(pixels);
  std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(InterruptAndTerminate, ProgramStoppedBySignal, ::testing::Values(SIGINT, SIGTERM));

}  // namespace
}  // namespace e2e
