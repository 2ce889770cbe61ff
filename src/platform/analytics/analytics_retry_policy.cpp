// Answer classes and retry delays of analytics batches.
#include "platform/analytics/analytics_retry_policy.h"

#include <algorithm>
#include <random>
#include <utility>

#include "platform/analytics/analytics_event.h"

namespace platform {

// Sorts the collector's answers into verdicts and computes the wait before a retry, which grows
// with the failures counted since the last Reset.
AnalyticsVerdict ClassifyAnswer(const AnalyticsPostResult& result, int batchSize) {
  const long status = result.status;
  if (result.delivered()) return AnalyticsVerdict::Delivered;
  // Success is already handled, so a status below 400 here means no answer, 1xx or 3xx.
  if (status == 408 || status == 429 || status < 400 || status >= 500) return AnalyticsVerdict::Retry;
  const bool aboutTheContent = status == 400 || status == 413 || status == 422;
  // A 413 for 50 events gives Split, for one event Drop; a 404 gives Drop at either size.
  return aboutTheContent && batchSize > 1 ? AnalyticsVerdict::Split : AnalyticsVerdict::Drop;
}

// max_ reads first_, so first_ must stay declared before it. The minimum of 1 ms lets doubling
// grow.
AnalyticsBackoff::AnalyticsBackoff(Duration first, Duration max, std::function<double()> jitter)
    : first_(std::max(first, Duration(1))), max_(std::max(max, first_)), jitter_(std::move(jitter)) {
  if (jitter_) return;
  jitter_ = [source = EntropySeededGenerator()]() mutable {
    return std::uniform_real_distribution<double>(0.0, 1.0)(source);
  };
}

AnalyticsBackoff::Duration AnalyticsBackoff::NextDelay(std::chrono::seconds retryAfter) {
  // Doubling stops once the ceiling is reached, so the shift never overflows.
  Duration ceiling = first_;
  // With 1 s and 300 s the ceilings run 1, 2, 4 and so on to 256, then 300.
  for (int i = 0; i < failures_ && ceiling < max_; ++i) ceiling *= 2;
  ceiling = std::min(ceiling, max_);
  ++failures_;
  const double fraction = std::clamp(jitter_(), 0.0, 1.0);
  const Duration jittered(static_cast<Duration::rep>(fraction * static_cast<double>(ceiling.count())));
  // A jittered 20 s with a Retry-After of 120 s waits 120 s.
  return std::max(jittered, std::min<Duration>(retryAfter, max_));
}

}  // namespace platform
