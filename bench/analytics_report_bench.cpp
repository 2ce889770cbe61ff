// What one analytics report costs the game thread: an insert into the queue file.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "platform/analytics/durable_analytics_reporter.h"

namespace {

namespace fs = std::filesystem;

void BM_DurableReportEvent(benchmark::State& state) {
  const fs::path file = fs::temp_directory_path() / ("scrapcast-analytics-bench-" + std::to_string(getpid()));
  fs::remove(file);
  {
    platform::DurableAnalyticsSettings settings;
    settings.queuePath = file.string();
    platform::DurableAnalyticsReporter reporter(settings);
    platform::AnalyticsParameters parameters;
    parameters.Add("level", "12");
    parameters.Add("result", "win");
    parameters.Add("time", 59);
    parameters.Add("progress", 66);
    for (auto _ : state) reporter.ReportEvent("level_finish", parameters);
  }
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file.string() + suffix);
}
BENCHMARK(BM_DurableReportEvent);

}  // namespace
