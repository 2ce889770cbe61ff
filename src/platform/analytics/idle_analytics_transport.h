// IdleAnalyticsTransport: the transport of a reporter with no endpoint; it only sleeps and wakes.
#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/analytics/analytics_transport.h"

namespace platform {

class IdleAnalyticsTransport final : public AnalyticsTransport {
 public:
  bool canSend() const override { return false; }
  void Begin(std::string) override {}
  std::optional<AnalyticsPostResult> Wait(Clock::time_point deadline) override;
  void Cancel() override {}
  void Wake() override;

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  bool wakePending_ = false;
};

}  // namespace platform
