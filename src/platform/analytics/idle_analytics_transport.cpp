// Sleeping and waking without a network.
#include "platform/analytics/idle_analytics_transport.h"

namespace platform {

// Sleeps until the deadline or a Wake; a Wake that comes before the Wait stays in wakePending_, so
// that the next Wait returns at once.
std::optional<AnalyticsPostResult> IdleAnalyticsTransport::Wait(Clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  woken_.wait_until(lock, deadline, [this] { return wakePending_; });
  wakePending_ = false;
  return std::nullopt;
}

void IdleAnalyticsTransport::Wake() {
  {
    std::lock_guard lock(mutex_);
    wakePending_ = true;
  }
  woken_.notify_one();
}

}  // namespace platform
