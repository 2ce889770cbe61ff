// Starts the program with fork/exec and reads both of its output streams through files.
#include "e2e/program_runner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

// Gives each run its own temporary folder, forks, and lets the child set up its environment,
// streams and user before it becomes the program. The parent meanwhile polls every 10 ms for the
// child's end, the deadline and the text that triggers a signal. Output is read back only after
// the child has been reaped, and the folder is then removed.
constexpr uid_t kNobody = 65534;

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
    // With exceptions off, a bad line comes back as a discarded value; it fails the test, and the
    // lines after it are still read.
    auto event = nlohmann::json::parse(line, nullptr, false);
    EXPECT_FALSE(event.is_discarded()) << "not a JSON line: " << line;
    if (!event.is_discarded()) events.push_back(std::move(event));
  }
  return events;
}

ProgramRun RunScrapcast(const std::vector<std::string>& arguments, const RunSettings& settings) {
  const char* binary = std::getenv("SCRAPCAST_BINARY");
  EXPECT_NE(binary, nullptr) << "SCRAPCAST_BINARY names the program under test; run through ctest";
  if (!binary) return {};
  static int runs = 0;
  const auto folder = std::filesystem::temp_directory_path() /
                      ("scrapcast_e2e_" + std::to_string(getpid()) + "_" + std::to_string(runs++));
  std::filesystem::create_directories(folder);
  const std::filesystem::path outPath =
      settings.standardOutputPath.empty() ? folder / "stdout" : std::filesystem::path(settings.standardOutputPath);
  const auto errPath = folder / "stderr";

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  // execv finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    for (const std::string& name : settings.unsetEnvironment) unsetenv(name.c_str());
    for (const auto& [name, value] : settings.environment) setenv(name.c_str(), value.c_str(), 1);
    // The files are opened before the change of user, as nobody may have no right to write in this
    // folder.
    if (!std::freopen(outPath.c_str(), "w", stdout) || !std::freopen(errPath.c_str(), "w", stderr)) _exit(127);
    // The group goes first: once setuid has given up root, setgid would be refused.
    if (settings.unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(127);
    execv(binary, argv.data());
    // Reached only when execv fails. _exit keeps the forked copy of the test process from running
    // its exit handlers.
    _exit(127);
  }
  int status = 0;
  // With no signal to send, this starts as true and the output is not searched at all.
  bool signalled = settings.signal == 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(settings.timeoutSeconds);
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "the program ran longer than " << settings.timeoutSeconds << " s and was killed";
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    if (!signalled && ReadFile(outPath).find(settings.signalAfter) != std::string::npos) {
      kill(child, settings.signal);
      signalled = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ProgramRun run;
  // A run killed at the deadline gives 128 + 9 = 137.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (settings.standardOutputPath.empty()) run.standardOutput = ReadFile(outPath);
  run.standardError = ReadFile(errPath);
  std::filesystem::remove_all(folder);
  return run;
}

}  // namespace e2e
