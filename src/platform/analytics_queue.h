// AnalyticsQueue: the unsent analytics events, kept in a SQLite file or, failing that, in memory.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

struct QueuedAnalyticsEvent {
  std::string id;  // 32 lowercase hex digits, unique per event
  std::string name;
  std::string parameters;      // a JSON object, keys in insertion order
  std::int64_t createdMs = 0;  // wall-clock time of the report, milliseconds since 1970
};

// Safe to use from the game thread and the sending thread at once; every operation is short
// (no network), so a report never waits long on the lock. All statements are parameterised.
class AnalyticsQueue {
 public:
  // Opens or creates the queue file. A file that cannot be opened or is not a queue leaves it
  // untouched and keeps the events in memory for this run; problem() then says why.
  explicit AnalyticsQueue(const std::string& path);
  ~AnalyticsQueue();
  AnalyticsQueue(const AnalyticsQueue&) = delete;
  AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

  void Push(const QueuedAnalyticsEvent& event);
  // Up to `maxCount` of the oldest events, oldest first; they stay queued.
  std::vector<QueuedAnalyticsEvent> Oldest(int maxCount);
  // Drops the events with these ids; unknown ids are ignored.
  void Remove(const std::vector<std::string>& ids);
  int Count();

  bool inMemory();
  // Takes the description of the last storage problem, or "" when there was none since.
  std::string TakeProblem();

 private:
  bool Prepare();
  // Moves to memory for the rest of the run after a failed statement.
  void FallBackToMemory(const std::string& what);
  void CloseDatabase();

  std::mutex mutex_;
  std::string path_;
  sqlite3* database_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* oldest_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* count_ = nullptr;
  std::deque<QueuedAnalyticsEvent> memory_;
  std::string problem_;
};

}  // namespace platform
