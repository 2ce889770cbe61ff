// AnalyticsReporter: the outside analytics service, and NullAnalyticsReporter for runs that report nothing.
#pragma once

#include <string_view>

#include "platform/analytics_parameters.h"

namespace platform {

class AnalyticsReporter {
 public:
  virtual ~AnalyticsReporter() = default;

  // Queues the event with its parameters for sending.
  virtual void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
  // Sends the queued events now rather than at the next scheduled send.
  virtual void SendEventsBuffer() = 0;
};

// Every event is dropped.
class NullAnalyticsReporter final : public AnalyticsReporter {
 public:
  void ReportEvent(std::string_view, const AnalyticsParameters&) override {}
  void SendEventsBuffer() override {}
};

}  // namespace platform
