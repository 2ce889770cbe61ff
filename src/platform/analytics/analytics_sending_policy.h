// AnalyticsSendingPolicy: how both analytics reporters batch, bound, retry and expire their queue.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

#include "platform/analytics/analytics_retry_policy.h"

namespace platform {

struct AnalyticsSendingPolicy {
  int batchSize = 50;                              // events per request at most
  int maxQueuedEvents = 10'000;                    // past it the oldest events are dropped (and counted)
  std::chrono::milliseconds sendInterval{30'000};  // between sends nobody asked for
  std::chrono::milliseconds firstRetryDelay{1'000};
  std::chrono::milliseconds maxRetryDelay{300'000};
  std::chrono::milliseconds maxEventAge{std::chrono::hours(24 * 7)};  // older events expire unsent
  std::function<double()> retryJitter;                                // a fraction in [0, 1] per retry; empty: random

  // Keeps at least one queued event, and a batch between one event and the whole queue.
  void ClampLimits() {
    maxQueuedEvents = std::max(maxQueuedEvents, 1);
    batchSize = std::clamp(batchSize, 1, maxQueuedEvents);
  }
  AnalyticsBackoff Backoff() const { return AnalyticsBackoff(firstRetryDelay, maxRetryDelay, retryJitter); }
};

}  // namespace platform
