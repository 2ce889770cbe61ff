// DurableAnalyticsReporter: keeps every analytics event in a local queue file and sends them in
// batches over HTTP from a background thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "platform/analytics_queue.h"
#include "platform/analytics_reporter.h"
#include "platform/analytics_sender.h"

namespace platform {

struct DurableAnalyticsSettings {
  std::string queuePath;                            // the SQLite queue file; created when missing
  AnalyticsEndpoint endpoint;                       // an empty URL keeps the events locally and sends nothing
  int batchSize = 50;                               // events per request
  std::chrono::milliseconds sendInterval{30000};    // between scheduled sends
  std::chrono::milliseconds firstRetryDelay{2000};  // after a failed send; doubles each time
  std::chrono::milliseconds maxRetryDelay{300000};
};

// Reporting is one insert into the queue on the calling (game) thread; the network is only ever
// touched by the sending thread. Events leave the queue only once the endpoint answered 2xx, so
// whatever is unsent at shutdown or after a crash goes out on a later run. Each event also goes to
// the trace exactly as TraceAnalyticsReporter writes it.
class DurableAnalyticsReporter final : public AnalyticsReporter {
 public:
  explicit DurableAnalyticsReporter(DurableAnalyticsSettings settings);
  // Stops the sending thread within about a tenth of a second; unsent events stay in the file.
  ~DurableAnalyticsReporter() override;
  DurableAnalyticsReporter(const DurableAnalyticsReporter&) = delete;
  DurableAnalyticsReporter& operator=(const DurableAnalyticsReporter&) = delete;

  void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) override;
  // Wakes the sending thread; a send waiting out a retry delay still waits for it to pass.
  void SendEventsBuffer() override;

  // Events not yet accepted by the endpoint.
  int queuedCount() { return queue_.Count(); }
  // Whether this run lost its queue file and keeps events in memory.
  bool queueInMemory() { return queue_.inMemory(); }
  bool sending() const { return sendingThread_.joinable(); }
  // Requests that reached the endpoint and came back 2xx, and those that did not.
  int deliveredBatchCount();
  int failedSendCount();

 private:
  void SendLoop();
  // Sends batches until the queue is empty or a send fails; returns false on a failure.
  bool SendQueued();
  std::string NewEventId();
  // Logs, on the calling (game) thread, what went wrong in storage or sending since last time.
  void LogProblems();

  DurableAnalyticsSettings settings_;
  AnalyticsQueue queue_;
  std::unique_ptr<AnalyticsSender> sender_;
  std::mt19937_64 idSource_;  // its own source, so the game's seeded random sequence is untouched

  std::mutex mutex_;  // guards the fields below
  std::condition_variable wake_;
  bool sendRequested_ = false;
  bool stopping_ = false;
  int deliveredBatches_ = 0;
  int failedSends_ = 0;
  std::string sendProblem_;  // the first failed send of the run, waiting to be logged

  std::thread sendingThread_;
};

}  // namespace platform
