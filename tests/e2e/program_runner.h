// Runs the built scrapcast program with arguments and collects its exit status and output.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace e2e {

struct ProgramRun {
  int exitCode = -1;
  std::string standardOutput;
  std::string standardError;

  // Standard output read as JSON Lines; a line that is not JSON fails the calling test.
  std::vector<nlohmann::json> TraceEvents() const;
};

// `arguments` are passed to the program as they are (no shell).
ProgramRun RunScrapcast(const std::vector<std::string>& arguments);

}  // namespace e2e
