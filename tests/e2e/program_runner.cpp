// Starts the program with fork/exec and reads both of its output streams through files.
#include "e2e/program_runner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace e2e {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

}  // namespace

std::vector<nlohmann::json> ProgramRun::TraceEvents() const {
  std::vector<nlohmann::json> events;
  std::istringstream lines(standardOutput);
  for (std::string line; std::getline(lines, line);) {
    auto event = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(event.is_discarded()) << "not a JSON line: " << line;
    if (!event.is_discarded()) events.push_back(std::move(event));
  }
  return events;
}

ProgramRun RunScrapcast(const std::vector<std::string>& arguments) {
  const char* binary = std::getenv("SCRAPCAST_BINARY");
  EXPECT_NE(binary, nullptr) << "SCRAPCAST_BINARY names the program under test; run through ctest";
  if (!binary) return {};
  const auto folder = std::filesystem::temp_directory_path() / ("scrapcast_e2e_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto outPath = folder / "stdout";
  const auto errPath = folder / "stderr";

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    if (!std::freopen(outPath.c_str(), "w", stdout) || !std::freopen(errPath.c_str(), "w", stderr)) _exit(127);
    execv(binary, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ProgramRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.standardOutput = ReadFile(outPath);
  run.standardError = ReadFile(errPath);
  std::filesystem::remove_all(folder);
  return run;
}

}  // namespace e2e
