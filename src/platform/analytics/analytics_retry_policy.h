// What to do with a batch after the collector's answer, and how long to wait before a retry.
#pragma once

#include <chrono>
#include <functional>

#include "platform/analytics/analytics_transport.h"

namespace platform {

enum class AnalyticsVerdict {
  Delivered,  // 2xx: delete the batch
  Retry,      // no answer, 408, 429, 5xx (and 1xx/3xx): keep the batch, back off
  Split,      // 413, and 400 or 422 for several events: send the halves, so one bad event sinks alone
  Drop,       // any other 4xx, or 400/413/422 for a single event: delete it, counted as rejected
};

AnalyticsVerdict ClassifyAnswer(const AnalyticsPostResult& result, int batchSize);

// Exponential backoff with full jitter: the n-th retry in a row waits a random time up to
// min(first × 2^n, max), and never less than the collector's Retry-After (itself capped at max).
class AnalyticsBackoff {
 public:
  using Duration = std::chrono::milliseconds;
  // `jitter` gives a fraction in [0, 1]; empty: uniformly random.
  AnalyticsBackoff(Duration first, Duration max, std::function<double()> jitter);

  Duration NextDelay(std::chrono::seconds retryAfter);
  void Reset() { failures_ = 0; }

 private:
  Duration first_;
  Duration max_;
  std::function<double()> jitter_;
  int failures_ = 0;
};

}  // namespace platform
