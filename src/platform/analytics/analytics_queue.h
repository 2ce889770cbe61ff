// AnalyticsQueue: the unsent analytics events, in a SQLite file that heals itself, or in memory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/analytics/analytics_store.h"

namespace platform {

class SqliteAnalyticsStore;

// The queue of one reporter, used by one thread at a time. Opening sets a damaged file aside
// (as FILE.broken) and begins a new one; a file that cannot be used, at start or later (a
// read-only folder, a full disk), gives way to memory until RetryFile finds it usable again.
// Either way the events already queued are kept where they can be read, the reset is counted, and
// notices() has one line that says what happened. Operations are those of AnalyticsStore and never fail.
class AnalyticsQueue {
 public:
  // `path` empty: memory only.
  explicit AnalyticsQueue(const std::string& path);
  ~AnalyticsQueue();
  AnalyticsQueue(const AnalyticsQueue&) = delete;
  AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

  void Append(const std::vector<AnalyticsEvent>& events, int maxQueued);
  std::vector<AnalyticsEvent> TakeBatch(int limit, std::int64_t lastSequence);
  void ReturnInFlight();
  void Remove(const std::vector<AnalyticsEvent>& events, const AnalyticsCounters& change);
  void Expire(std::int64_t createdBeforeMs);
  int Count() { return store_->Count(); }

  const AnalyticsCounters& counters() const { return store_->counters(); }
  const std::string& installId() const { return store_->installId(); }
  std::int64_t nextSequence() const { return store_->nextSequence(); }
  bool inMemory() const { return file_ == nullptr; }
  // Whether the queue is in memory for a reason that may pass (a full disk, a read-only folder).
  bool canRetryFile() const { return file_ == nullptr && retryFile_; }
  // Tries the file again; when it can be written, what memory holds moves back into it and the
  // queue goes on there. Call with no batch in flight.
  void RetryFile();
  // The log lines about storage problems since the last call.
  std::vector<std::string> TakeNotices();

 private:
  // After a failed operation: moves what the file holds into memory. Returns whether it did.
  bool FallBackToMemory();
  void UseMemory(std::string installId, std::int64_t nextSequence, AnalyticsCounters counters);

  std::string path_;
  std::unique_ptr<AnalyticsStore> store_;
  SqliteAnalyticsStore* file_ = nullptr;  // store_ while it is the file
  bool retryFile_ = false;
  std::vector<std::string> notices_;
};

}  // namespace platform
