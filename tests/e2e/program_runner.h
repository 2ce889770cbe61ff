// Runs the built scrapcast program with arguments and collects its exit status and output.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct ProgramRun {
  int exitCode = -1;  // 128 + the signal's number when a signal ended it
  std::string standardOutput;
  std::string standardError;

  // Standard output read as JSON Lines; a line that is not JSON fails the calling test.
  std::vector<nlohmann::json> TraceEvents() const;
};

struct RunSettings {
  std::vector<std::string> unsetEnvironment;                     // variables the program must not see
  std::vector<std::pair<std::string, std::string>> environment;  // variables set for the program
  std::string standardOutputPath;                                // instead of capturing it, such as /dev/full
  int signal = 0;                                                // sent once `signalAfter` appears on standard output
  std::string signalAfter;
  double timeoutSeconds = 60;  // then the program is killed, which fails the calling test
  bool unprivileged = false;   // run as root, the program runs as nobody, so that file permissions bind it
};

// `arguments` are passed to the program as they are (no shell).
ProgramRun RunScrapcast(const std::vector<std::string>& arguments, const RunSettings& settings = {});

}  // namespace e2e
