// DurableAnalyticsSettings: where the durable analytics reporter queues, where it sends, and its limits.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/analytics/analytics_transport.h"

namespace platform {

struct DurableAnalyticsSettings {
  std::string queuePath;                           // the SQLite queue file, created when missing; empty: memory only
  AnalyticsEndpoint endpoint;                      // an empty URL keeps the events queued and sends nothing
  int batchSize = 50;                              // events per request at most
  int maxQueuedEvents = 10'000;                    // past it the oldest events are dropped (and counted)
  std::chrono::milliseconds sendInterval{30'000};  // between sends nobody asked for
  std::chrono::milliseconds firstRetryDelay{1'000};
  std::chrono::milliseconds maxRetryDelay{300'000};
  std::chrono::milliseconds maxEventAge{std::chrono::hours(24 * 7)};  // older events expire unsent
  std::chrono::milliseconds finalSendWait{1'000};                     // how long shutdown waits for a last send
  std::chrono::milliseconds fileRetryInterval{60'000};  // how often a queue kept in memory tries its file again
  std::function<double()> retryJitter;                  // a fraction in [0, 1] per retry; empty: random
  // The clocks events are stamped and aged by (AnalyticsStampClock); empty: the system's.
  std::function<std::int64_t()> wallClockMs;
  std::function<std::int64_t()> steadyClockMs;
};

}  // namespace platform
