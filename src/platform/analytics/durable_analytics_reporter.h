// DurableAnalyticsReporter: keeps every analytics event in a local queue file and sends them in
// batches over HTTP from a background worker.
#pragma once

#include <memory>
#include <random>
#include <string>

#include "platform/analytics/analytics_stamp_clock.h"
#include "platform/analytics/durable_analytics_settings.h"
#include "platform/analytics_reporter.h"

namespace platform {

class AnalyticsWorker;

// ReportEvent stamps the event (random id, per-install sequence number, session id, time on an
// AnalyticsStampClock, which the wall clock set back does not move back) and hands it to the worker, which owns the
// queue file and the connection: the calling (game) thread never waits on the disk or the network. Events leave the
// queue only once the collector accepted them (or refused them for good), so whatever is unsent at shutdown or after a
// crash goes out first on a later run, with the id it was given. Each event also goes to the trace exactly as
// TraceAnalyticsReporter writes it. Report from one thread.
class DurableAnalyticsReporter final : public AnalyticsReporter {
 public:
  // Opens the queue (setting a damaged file aside) before it returns; problems are logged.
  explicit DurableAnalyticsReporter(DurableAnalyticsSettings settings);
  // Waits at most settings.finalSendWait for a last send; unsent events stay in the file.
  ~DurableAnalyticsReporter() override;
  DurableAnalyticsReporter(const DurableAnalyticsReporter&) = delete;
  DurableAnalyticsReporter& operator=(const DurableAnalyticsReporter&) = delete;

  void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) override;
  // Wakes the worker; a send waiting out a retry delay still waits for it to pass.
  void SendEventsBuffer() override;

  // Events reported and not yet delivered, dropped or expired.
  int queuedCount() const;
  // Whether this run lost its queue file and keeps events in memory.
  bool queueInMemory() const;
  bool sending() const;
  // Requests the collector answered with a 2xx, and requests that will be retried.
  int deliveredBatchCount() const;
  int failedSendCount() const;

 private:
  // Logs, on the calling thread, what went wrong in storage or sending since last time.
  void LogNotices();

  std::shared_ptr<const AnalyticsStampClock> clock_;
  std::mt19937_64 idSource_;  // its own source, so the game's seeded random sequence is untouched
  std::string session_;
  std::int64_t nextSequence_ = 1;
  std::unique_ptr<AnalyticsWorker> worker_;
};

}  // namespace platform
