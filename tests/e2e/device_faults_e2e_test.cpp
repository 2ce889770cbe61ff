// The program facing missing or failing devices: one clear message each, and the game going on where it can.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "e2e/program_runner.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

int LinesOf(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(DeviceFaults, AWindowWithoutAnOpenGlEs3ContextSaysSoOnceAndExitsWithOne) {
  RunSettings settings;
  // Mesa then offers OpenGL ES 2 at most, as an old phone or a bare driver does.
  settings.environment = {{"SDL_VIDEODRIVER", "offscreen"}, {"MESA_GLES_VERSION_OVERRIDE", "2.0"}};
  // Under LeakSanitizer: Mesa keeps a block from its failed context in a driver it unloads at exit.
  const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
  settings.environment.emplace_back(
      "ASAN_OPTIONS", std::string(sanitizerOptions != nullptr ? sanitizerOptions : "") + ":detect_leaks=0");
  settings.timeoutSeconds = 20;
  const ProgramRun run = RunScrapcast({"--time-limit", "5", "--audio", "off", "--analytics", "off"}, settings);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.standardError, HasSubstr("OpenGL ES 3.0"));
  EXPECT_EQ(LinesOf(run.standardError), 1) << run.standardError;
}

TEST(DeviceFaults, AnUnreadableDataFolderIsOneMessageBeforeAnythingStarts) {
  const fs::path folder = fs::temp_directory_path() / ("scrapcast_e2e_locked_" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::none);
  RunSettings settings;
  settings.unprivileged = true;
  const ProgramRun run =
      RunScrapcast({"--headless", "--data", folder.string(), "--time-limit", "1", "--analytics", "off"}, settings);
  fs::permissions(folder, fs::perms::owner_all);
  fs::remove_all(folder);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(run.standardError, HasSubstr("the data folder cannot be read (Permission denied)"));
  EXPECT_THAT(run.standardError, Not(HasSubstr("levels.toml")));
  EXPECT_EQ(LinesOf(run.standardError), 1) << run.standardError;
}

}  // namespace
}  // namespace e2e
