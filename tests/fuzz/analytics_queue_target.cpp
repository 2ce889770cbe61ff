// Fuzz target: the analytics queue opening a queue file of any bytes and going through a send.
#include <unistd.h>

#include <algorithm>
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

// Made for each input and removed after it, so that no run leaves files behind however it ends.
// A memory-backed folder where there is one: SQLite's syncs then cost nothing.
fs::path Folder() {
  std::error_code error;
  const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
  return base / ("scrapcast-fuzz-queue-" + std::to_string(getpid()));
}

bool InSequenceOrder(const std::vector<platform::AnalyticsEvent>& events) {
  return std::is_sorted(events.begin(), events.end(),
                        [](const auto& a, const auto& b) { return a.sequence < b.sequence; });
}

// What the worker does in a run: send what earlier runs left, persist a new event, send again.
void Exercise(const fs::path& file) {
  platform::AnalyticsQueue queue(file.string());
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
}

}  // namespace

int AnalyticsQueueOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path folder = Folder();
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / "analytics.sqlite";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Exercise(file);
  fs::remove_all(folder);
  return 0;
}

}  // namespace fuzz
