// AnalyticsReporter: the outside analytics service, reached through one shared instance per run.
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

  // The run's reporter: the one installed with SetShared, else a process-wide TraceAnalyticsReporter.
  // Never absent.
  static AnalyticsReporter& Shared();
  // Not owned; it must outlive every use. nullptr goes back to the process-wide default.
  static void SetShared(AnalyticsReporter* reporter);
};

}  // namespace platform
