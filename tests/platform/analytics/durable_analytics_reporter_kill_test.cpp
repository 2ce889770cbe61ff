// The durable reporter killed with SIGKILL at random moments of reporting, uploading and deleting:
// every event reported 100 ms before a kill is delivered, with one id, and the file stays sound.
// SCRAPCAST_ANALYTICS_KILLS sets the number of kills (30 by default; scripts/analytics-kill-test
// runs 200).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>

#include "platform/analytics/queue_file_probe.h"
#include "support/analytics_collector.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test_support::AnalyticsCollector;

struct DriverRun {
  std::map<int, Clock::time_point> reported;  // n → when the line saying ReportEvent returned arrived
  int lastStarted = 0;                        // the last n the driver began to report, 0 for none
  int exitStatus = -1;
};

std::string DriverPath() {
  const char* binaryDir = std::getenv("SCRAPCAST_BINARY_DIR");
  return binaryDir ? std::string(binaryDir) + "/analytics_kill_driver" : "";
}

// Runs the driver with `argument`; kills it `killAfter` after its start unless it ends first.
DriverRun RunDriver(const fs::path& queue, const std::string& url, const std::string& argument,
                    std::optional<std::chrono::milliseconds> killAfter, Clock::time_point& killedAt) {
  int out[2];
  EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
  const std::string driver = DriverPath();
  const pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    execl(driver.c_str(), driver.c_str(), queue.c_str(), url.c_str(), argument.c_str(), nullptr);
    _exit(127);
  }
  close(out[1]);
  DriverRun run;
  const Clock::time_point killAt = Clock::now() + killAfter.value_or(60s);
  std::string pending;
  bool killed = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(killAt - Clock::now()).count();
    if (left <= 0 && !killed) {
      killedAt = Clock::now();
      kill(child, SIGKILL);
      killed = true;
    }
    pollfd readable{out[0], POLLIN, 0};
    poll(&readable, 1, killed ? 100 : static_cast<int>(std::max<long>(left, 0)));
    char buffer[4096];
    const ssize_t got = (readable.revents & (POLLIN | POLLHUP)) ? read(out[0], buffer, sizeof buffer) : -1;
    if (got == 0) break;
    if (got < 0) continue;
    const auto now = Clock::now();
    pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      // "+n" comes before ReportEvent: n may be queued even when the kill came before "n".
      if (pending[0] == '+') {
        run.lastStarted = std::stoi(pending.substr(1, end - 1));
      } else {
        run.reported[std::stoi(pending.substr(0, end))] = now;
      }
    }
  }
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

TEST(DurableAnalyticsReporterKill, EveryEventReportedBeforeAKillArrivesOnceWithItsOriginalId) {
  ASSERT_FALSE(DriverPath().empty()) << "SCRAPCAST_BINARY_DIR names the build folder; run through ctest";
  const char* killsSetting = std::getenv("SCRAPCAST_ANALYTICS_KILLS");
  const int kills = killsSetting ? std::atoi(killsSetting) : 30;
  // The promise is 100 ms; a sanitizer build runs the worker several times slower and sets more.
  const char* windowSetting = std::getenv("SCRAPCAST_ANALYTICS_KILL_WINDOW_MS");
  const std::chrono::milliseconds window(windowSetting ? std::atoi(windowSetting) : 100);
  const fs::path folder = fs::temp_directory_path() / ("scrapcast-analytics-kill-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path queue = folder / "analytics.sqlite";

  AnalyticsCollector collector;
  // Slow answers, so that kills land while a batch is uploading as well as while reporting and deleting.
  collector.DelayAnswers(0ms, 15ms);
  std::mt19937 random(20240601);
  std::set<int> mustArrive;
  int reported = 0;
  int next = 1;
  for (int round = 0; round < kills; ++round) {
    Clock::time_point killedAt;
    const auto killAfter = std::chrono::milliseconds(std::uniform_int_distribution<int>(5, 250)(random));
    const DriverRun run = RunDriver(queue, collector.url(), std::to_string(next), killAfter, killedAt);
    ASSERT_EQ(run.exitStatus, 128 + SIGKILL) << "round " << round;
    for (const auto& [n, at] : run.reported) {
      if (at <= killedAt - window) mustArrive.insert(n);
    }
    reported += static_cast<int>(run.reported.size());
    if (run.lastStarted > 0) next = run.lastStarted + 1;
    // On a loaded machine an early kill can land before the driver has made the queue file.
    if (fs::exists(queue)) {
      ASSERT_EQ(IntegrityOf(queue.string()), "ok") << "after kill " << round + 1;
    }
  }
  Clock::time_point unused;
  EXPECT_EQ(RunDriver(queue, collector.url(), "drain", std::nullopt, unused).exitStatus, 0);

  std::map<int, std::map<std::string, std::string>> idsOf;  // n → id → its seq and session
  for (const auto& event : collector.deliveredEvents()) {
    idsOf[event["params"]["n"].get<int>()][event["id"]] =
        "seq " + std::to_string(event["seq"].get<std::int64_t>()) + " session " + event["session"].get<std::string>();
  }
  const auto unique = collector.uniqueEvents();
  int lost = 0;
  for (int n = 1; n < next; ++n) {
    if (!idsOf.contains(n)) {
      ++lost;
      EXPECT_FALSE(mustArrive.contains(n))
          << "event " << n << " was reported " << window.count() << " ms before a kill and never arrived";
    }
  }
  for (const auto& [n, ids] : idsOf) {
    std::string seen;
    for (const auto& [id, stamps] : ids) seen += "\n  " + id + " (" + stamps + ")";
    EXPECT_EQ(ids.size(), 1u) << "event " << n << " arrived under several ids:" << seen;
  }
  for (std::size_t i = 1; i < unique.size(); ++i) {
    EXPECT_LT(unique[i - 1]["seq"].get<std::int64_t>(), unique[i]["seq"].get<std::int64_t>())
        << "out of order at " << i;
  }
  const int duplicates = static_cast<int>(collector.deliveredEvents().size() - unique.size());
  std::cout << "kills " << kills << ", events reported " << reported << ", delivered " << unique.size() << ", lost "
            << lost << " (all within " << window.count() << " ms of a kill), duplicated before dedup " << duplicates
            << "\n";
  RecordProperty("kills", kills);
  RecordProperty("reported", reported);
  RecordProperty("delivered", static_cast<int>(unique.size()));
  RecordProperty("lost", lost);
  RecordProperty("duplicated", duplicates);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace platform
