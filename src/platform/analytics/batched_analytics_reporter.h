// BatchedAnalyticsReporter: keeps every analytics event in a saved queue and sends them in batches,
// without threads: everything runs on the game's thread through an AnalyticsBackend.
#pragma once

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/analytics/analytics_backend.h"
#include "platform/analytics_reporter.h"

namespace platform {

struct BatchedAnalyticsSettings {
  bool send = false;                                // false keeps the events queued and sends nothing
  int batchSize = 50;                               // events per request
  std::chrono::milliseconds sendInterval{30000};    // between scheduled sends
  std::chrono::milliseconds firstRetryDelay{2000};  // after a failed send; doubles each time
  std::chrono::milliseconds maxRetryDelay{300000};
};

// The queue is saved after every change, so what is unsent when the page closes, reloads or goes
// offline goes out later. Events leave it only once the endpoint answered 2xx; one request is in
// flight at a time. Batches have the native reporter's form: {"events":[{id,name,params,created_ms}]}.
// Each event also goes to the trace exactly as TraceAnalyticsReporter writes it.
class BatchedAnalyticsReporter final : public AnalyticsReporter {
 public:
  BatchedAnalyticsReporter(std::unique_ptr<AnalyticsBackend> backend, BatchedAnalyticsSettings settings);
  ~BatchedAnalyticsReporter() override;
  BatchedAnalyticsReporter(const BatchedAnalyticsReporter&) = delete;
  BatchedAnalyticsReporter& operator=(const BatchedAnalyticsReporter&) = delete;

  void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) override;
  // Sends now, unless a request is in flight or a retry delay has not passed (it then follows).
  void SendEventsBuffer() override;

  int queuedCount() const { return static_cast<int>(queue_.size()); }
  // True once the storage refused the queue: events are then kept for this page's life only.
  bool queueInMemory() const { return inMemory_; }

 private:
  struct Event {
    std::string id;
    std::string name;
    std::string parametersJson;
    std::int64_t createdMs = 0;
  };

  void Load();
  void Save();
  void SendNext();
  void Sent(const AnalyticsPostResult& result, std::size_t count);
  // Runs `action` after `delay` unless the reporter is gone by then.
  void Later(std::chrono::milliseconds delay, void (BatchedAnalyticsReporter::*action)());
  void ScheduledSend();
  void RetrySend();
  std::string NewEventId();

  std::unique_ptr<AnalyticsBackend> backend_;
  BatchedAnalyticsSettings settings_;
  std::vector<Event> queue_;
  std::mt19937_64 idSource_;  // its own source, so the game's seeded random sequence is untouched
  bool inMemory_ = false;
  bool inFlight_ = false;
  bool waitingToRetry_ = false;
  bool failedBefore_ = false;
  std::chrono::milliseconds retryDelay_;
  std::shared_ptr<BatchedAnalyticsReporter*> self_;  // what pending callbacks check
};

}  // namespace platform
