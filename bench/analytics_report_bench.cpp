// What one analytics report costs the game thread while the worker writes and checkpoints the
// queue file and the collector hangs: the time of each of 100 000 ReportEvent calls, with p50,
// p99 and the maximum as counters (microseconds), and the maximum of the calls the scheduler did
// not interrupt.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/analytics/durable_analytics_reporter.h"

namespace {

namespace fs = std::filesystem;

// Times the thread was taken off its CPU by the scheduler: on a busy machine a call that saw one
// measures the machine, not the reporter.
long InvoluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nivcsw;
}

// A collector that takes connections into its backlog and never answers: every request hangs.
class HangingCollector {
 public:
  HangingCollector() : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(socket_, reinterpret_cast<sockaddr*>(&address), size);
    listen(socket_, 16);
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
  }
  ~HangingCollector() { close(socket_); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }

 private:
  int socket_;
  int port_ = 0;
};

void BM_ReportEventWhileTheCollectorHangs(benchmark::State& state) {
  const fs::path file = fs::temp_directory_path() / ("scrapcast-analytics-bench-" + std::to_string(getpid()));
  fs::remove(file);
  HangingCollector collector;
  std::vector<double> micros;
  int preempted = 0;
  double maxUnpreempted = 0;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  {
    platform::DurableAnalyticsSettings settings;
    settings.queuePath = file.string();
    settings.endpoint.url = collector.url();
    settings.endpoint.timeout = std::chrono::seconds(60);
    platform::DurableAnalyticsReporter reporter(settings);
    reporter.SendEventsBuffer();
    platform::AnalyticsParameters parameters;
    parameters.Add("level", "12");
    parameters.Add("result", "win");
    parameters.Add("time", 59);
    parameters.Add("progress", 66);
    for (auto _ : state) {
      const long switchesBefore = InvoluntarySwitches();
      const auto start = std::chrono::steady_clock::now();
      reporter.ReportEvent("level_finish", parameters);
      const double took = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
      micros.push_back(took);
      if (InvoluntarySwitches() != switchesBefore) {
        ++preempted;
      } else {
        maxUnpreempted = std::max(maxUnpreempted, took);
      }
    }
  }
  std::ranges::sort(micros);
  const auto at = [&micros](double fraction) {
    return micros[std::min(micros.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(micros.size())))];
  };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = micros.back();
  state.counters["max_unpreempted_us"] = maxUnpreempted;
  state.counters["preempted_calls"] = preempted;
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
}
BENCHMARK(BM_ReportEventWhileTheCollectorHangs)->Iterations(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace
