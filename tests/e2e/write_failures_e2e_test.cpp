// Output that cannot be written (a full disk, here /dev/full) ends the program with one message
// and a non-zero status, instead of a run that reports success with its output lost.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/program_runner.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;

struct WriteFailure {
  const char* what;
  std::vector<std::string> arguments;
  std::string standardOutputPath;
  const char* message;
};

TEST(WriteFailures, EachEndsWithOneMessageAndStatusOne) {
  const auto sounds =
      std::filesystem::temp_directory_path() / ("scrapcast_e2e_full_sounds_" + std::to_string(getpid()));
  std::filesystem::remove_all(sounds);
  std::filesystem::create_directories(sounds);
  std::filesystem::create_symlink("/dev/full", sounds / "fanfare.wav");

  const WriteFailure failures[] = {
      {"trace file",
       {"--headless", "--time-limit", "1", "--trace", "/dev/full"},
       "",
       "cannot write the trace to '/dev/full': No space left on device"},
      // No limit: the run must stop by itself once its trace is lost.
      {"trace on standard output",
       {"--headless", "--trace", "-"},
       "/dev/full",
       "cannot write the trace to standard output: No space left on device"},
      {"generated levels",
       {"--generate-levels", "1-3"},
       "/dev/full",
       "cannot write the generated levels to standard output: No space left on device"},
      {"screenshot",
       {"--time-limit", "0.1", "--audio", "off", "--screenshot", "/dev/full"},
       "",
       "cannot write the screenshot /dev/full: No space left on device"},
      {"exported sound", {"--export-sounds", sounds.string()}, "", "fanfare.wav: No space left on device"},
  };
  for (const WriteFailure& failure : failures) {
    RunSettings settings;
    settings.standardOutputPath = failure.standardOutputPath;
    // Each ends in a second or two; the limit only catches a run that never stops, with room for
    // the sanitizers on a loaded machine.
    settings.timeoutSeconds = 120;
    const ProgramRun run = RunScrapcast(failure.arguments, settings);
    EXPECT_EQ(run.exitCode, 1) << failure.what << ": " << run.standardError;
    EXPECT_THAT(run.standardError, HasSubstr(failure.message)) << failure.what;
  }
  std::filesystem::remove_all(sounds);
}

}  // namespace
}  // namespace e2e
