// analytics_kill_driver: reports numbered events at a steady pace through the durable reporter
// until it is killed, so a test can kill it at random moments.
//   analytics_kill_driver QUEUE_FILE URL FIRST   reports "kill_test" {"n": FIRST, FIRST + 1, ...};
//                                                prints "+n" before reporting n and "n" once
//                                                ReportEvent has returned
//   analytics_kill_driver QUEUE_FILE URL drain   sends what is queued, then exits
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/analytics/durable_analytics_reporter.h"

namespace {

// Unbuffered, so that a line is in the pipe the moment this returns.
bool PrintLine(const std::string& text) {
  const std::string line = text + "\n";
  return write(STDOUT_FILENO, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: analytics_kill_driver QUEUE_FILE URL FIRST|drain\n");
    return 2;
  }
  using namespace std::chrono_literals;
  platform::DurableAnalyticsSettings settings;
  settings.queuePath = argv[1];
  settings.endpoint.url = argv[2];
  settings.endpoint.timeout = 2s;
  settings.firstRetryDelay = 20ms;
  settings.maxRetryDelay = 200ms;
  platform::DurableAnalyticsReporter reporter(settings);
  if (std::string(argv[3]) == "drain") {
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (reporter.queuedCount() > 0 && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(5ms);
    return reporter.queuedCount() == 0 ? 0 : 1;
  }
  for (long n = std::stol(argv[3]);; ++n) {
    platform::AnalyticsParameters parameters;
    parameters.Add("n", static_cast<std::int32_t>(n));
    // A kill between reporting and the line after it must not let the next run reuse n.
    if (!PrintLine("+" + std::to_string(n))) return 1;
    reporter.ReportEvent("kill_test", parameters);
    reporter.SendEventsBuffer();
    if (!PrintLine(std::to_string(n))) return 1;
    std::this_thread::sleep_for(2ms);
  }
}
