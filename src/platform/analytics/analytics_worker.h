// AnalyticsWorker: the thread that owns the analytics queue and the transport: it persists what
// the game reports and sends it, one batch at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/analytics_queue.h"
#include "platform/analytics/analytics_retry_policy.h"
#include "platform/analytics/analytics_stamp_clock.h"
#include "platform/analytics/durable_analytics_settings.h"

namespace platform {

// The calls below take one short lock that the worker never holds during I/O, and do no I/O
// themselves: handed-over events are persisted by the worker within a few milliseconds, even
// while a request is in flight.
class AnalyticsWorker {
 public:
  // `clock` ages events and stamps the batches.
  AnalyticsWorker(const DurableAnalyticsSettings& settings, std::unique_ptr<AnalyticsQueue> queue,
                  std::unique_ptr<AnalyticsTransport> transport, std::shared_ptr<const AnalyticsStampClock> clock);
  // Stop() if it has not run yet.
  ~AnalyticsWorker();
  AnalyticsWorker(const AnalyticsWorker&) = delete;
  AnalyticsWorker& operator=(const AnalyticsWorker&) = delete;

  void Enqueue(AnalyticsEvent event);
  // Sends what is queued as soon as no retry delay forbids it.
  void RequestSend();
  // Persists everything handed over, waits at most finalSendWait for a last send, and ends the
  // thread; what is left stays queued for the next run.
  void Stop();

  // Log lines about storage and sending since the last call; cheap when there are none.
  std::vector<std::string> TakeNotices();
  // Events handed over and not yet delivered, dropped or expired.
  int queuedCount() const { return stored_.load() + unpersisted_.load(); }
  bool queueInMemory() const { return inMemory_.load(); }
  bool sending() const { return transport_->canSend(); }
  int deliveredBatchCount() const { return deliveredBatches_.load(); }
  int failedSendCount() const { return failedSends_.load(); }

 private:
  using Clock = AnalyticsTransport::Clock;
  // A deque, so that a long handover never moves what it holds on the reporting thread.
  using Events = std::deque<AnalyticsEvent>;
  struct Flags {
    bool sendRequested = false;
    bool stopping = false;
  };

  void Run();
  // Swaps the handed-over events into `taken` (emptied first) and returns the flags.
  Flags TakeHandover(Events& taken);
  void Persist(Events& events);
  // Starts the next batch; false when there is nothing to send.
  bool StartBatch();
  void Finish(const AnalyticsPostResult& result, Clock::time_point now, bool& sendWanted, Clock::time_point& retryAt);
  void Note(std::string notice);
  void Publish();

  DurableAnalyticsSettings settings_;
  std::unique_ptr<AnalyticsQueue> queue_;
  std::unique_ptr<AnalyticsTransport> transport_;
  std::shared_ptr<const AnalyticsStampClock> clock_;
  AnalyticsBackoff backoff_;

  // Worker thread only.
  Events taken_;
  std::vector<AnalyticsEvent> inFlight_;
  AnalyticsCounters sentCounters_;
  int batchLimit_;
  std::optional<std::int64_t> splitUntil_;  // the last sequence of a batch that is being sent in parts
  bool failureNoted_ = false;
  bool rejectionNoted_ = false;

  std::mutex handoverMutex_;  // guards the fields below; never held during I/O
  Events handover_;
  Flags flags_;
  std::vector<std::string> notices_;
  std::atomic<bool> hasNotices_ = false;

  std::atomic<int> stored_ = 0;
  std::atomic<int> unpersisted_ = 0;
  std::atomic<bool> inMemory_ = false;
  std::atomic<int> deliveredBatches_ = 0;
  std::atomic<int> failedSends_ = 0;
  std::thread thread_;
};

}  // namespace platform
