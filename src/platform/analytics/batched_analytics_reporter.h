// BatchedAnalyticsReporter: keeps every analytics event in a saved queue and sends them in batches,
// without threads: everything runs on the game's thread through an AnalyticsBackend.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/analytics/analytics_backend.h"
#include "platform/analytics/analytics_retry_policy.h"
#include "platform/analytics/analytics_sending_policy.h"
#include "platform/analytics/memory_analytics_store.h"
#include "platform/analytics_reporter.h"

namespace platform {

struct BatchedAnalyticsSettings : AnalyticsSendingPolicy {
  bool send = false;  // false keeps the events queued and sends nothing
};

// The durable reporter's guarantees and payload (docs/analytics.md) where there is no thread and no
// file: each event is stamped with a random id, the install's next sequence number, the session and
// the wall clock; the queue, with the install id and the counters, is saved after every change, so
// what is unsent when the page closes, reloads or goes offline goes out later with the same ids.
// One request is in flight at a time; answers are handled as the durable reporter handles them
// (retries with jittered backoff, halving on 400/413/422, dropping other 4xx as rejected). Each
// event also goes to the trace exactly as TraceAnalyticsReporter writes it.
class BatchedAnalyticsReporter final : public AnalyticsReporter {
 public:
  BatchedAnalyticsReporter(std::unique_ptr<AnalyticsBackend> backend, BatchedAnalyticsSettings settings);
  ~BatchedAnalyticsReporter() override;
  BatchedAnalyticsReporter(const BatchedAnalyticsReporter&) = delete;
  BatchedAnalyticsReporter& operator=(const BatchedAnalyticsReporter&) = delete;

  void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) override;
  // Sends now, unless a request is in flight or a retry delay has not passed (it then follows).
  void SendEventsBuffer() override;

  int queuedCount() { return store_->Count(); }
  // True once the storage refused the queue: events are then kept for this page's life only.
  bool queueInMemory() const { return inMemory_; }

 private:
  void Load();
  void Save();
  void SendNext();
  void Sent(const AnalyticsPostResult& result);
  // Runs `action` after `delay` unless the reporter is gone by then.
  void Later(std::chrono::milliseconds delay, void (BatchedAnalyticsReporter::*action)());
  void ScheduledSend();
  void RetrySend();

  std::unique_ptr<AnalyticsBackend> backend_;
  BatchedAnalyticsSettings settings_;
  std::unique_ptr<MemoryAnalyticsStore> store_;
  AnalyticsBackoff backoff_;
  std::mt19937_64 idSource_;  // its own source, so the game's seeded random sequence is untouched
  std::string session_;
  std::vector<AnalyticsEvent> inFlight_;
  AnalyticsCounters sentCounters_;  // what travelled with the batch in flight
  int batchLimit_;
  std::optional<std::int64_t> splitUntil_;  // the last sequence of a batch that is being sent in parts
  bool inMemory_ = false;
  bool waitingToRetry_ = false;
  bool failureNoted_ = false;
  bool rejectionNoted_ = false;
  std::shared_ptr<BatchedAnalyticsReporter*> self_;  // what pending callbacks check
};

}  // namespace platform
