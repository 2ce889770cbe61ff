// Fuzz target: the analytics queue opening a queue file of any bytes and going through a send.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "fuzz_targets.h"
#include "platform/analytics/analytics_queue.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  // A memory-backed folder where there is one: SQLite's syncs then cost nothing.
  static const fs::path folder = [] {
    std::error_code error;
    const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path path = base / ("scrapcast-fuzz-queue-" + std::to_string(getpid()));
    fs::create_directories(path);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Folder(), ignored);
    });
    return path;
  }();
  return folder;
}

bool InSequenceOrder(const std::vector<platform::AnalyticsEvent>& events) {
  return std::is_sorted(events.begin(), events.end(),
                        [](const auto& a, const auto& b) { return a.sequence < b.sequence; });
}

}  // namespace

int AnalyticsQueueOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path file = Folder() / "analytics.sqlite";
  for (const auto& entry : fs::directory_iterator(Folder())) fs::remove(entry.path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  platform::AnalyticsQueue queue(file.string());
  // What the worker does in a run: send what earlier runs left, persist a new event, send again.
  const int kept = queue.Count();
  if (kept < 0) Fail("a negative count of queued events");
  std::vector<platform::AnalyticsEvent> batch = queue.TakeBatch(50, std::numeric_limits<std::int64_t>::max());
  if (!InSequenceOrder(batch)) Fail("a batch out of sequence order");
  queue.ReturnInFlight();

  const std::int64_t sequence = queue.nextSequence();
  const platform::AnalyticsEvent event{"0123456789abcdef0123456789abcdef",
                                       sequence,
                                       "fedcba9876543210fedcba9876543210",
                                       "level_start",
                                       R"({"level":1})",
                                       1'700'000'000'000};
  queue.Append({event}, 10'000);
  if (queue.Count() < 1) Fail("a new event was not kept");
  if (queue.nextSequence() <= sequence) Fail("the next sequence did not move past a new event");

  batch = queue.TakeBatch(50, std::numeric_limits<std::int64_t>::max());
  if (batch.empty()) Fail("a queue holding events gave an empty batch");
  if (!InSequenceOrder(batch)) Fail("a batch out of sequence order");
  queue.Remove(batch, {});
  queue.Expire(1'600'000'000'000);
  queue.TakeNotices();
  return 0;
}

}  // namespace fuzz
