// DurableAnalyticsSettings: where the durable analytics reporter queues and sends, on top of its sending policy.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/analytics/analytics_sending_policy.h"
#include "platform/analytics/analytics_transport.h"

namespace platform {

struct DurableAnalyticsSettings : AnalyticsSendingPolicy {
  std::string queuePath;                           // the SQLite queue file, created when missing; empty: memory only
  AnalyticsEndpoint endpoint;                      // an empty URL keeps the events queued and sends nothing
  std::chrono::milliseconds finalSendWait{1'000};  // how long shutdown waits for a last send
  std::chrono::milliseconds fileRetryInterval{60'000};  // how often a queue kept in memory tries its file again
  // The clocks events are stamped and aged by (AnalyticsStampClock); empty: the system's.
  std::function<std::int64_t()> wallClockMs;
  std::function<std::int64_t()> steadyClockMs;
};

}  // namespace platform
