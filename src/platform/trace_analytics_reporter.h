// TraceAnalyticsReporter: writes each analytics event to the trace and keeps it in memory.
#pragma once

#include <string>
#include <vector>

#include "platform/analytics_reporter.h"

namespace platform {

// Stands in for a networked reporter in headless runs and tests: every event becomes an
// `analytics` trace event {"name", "params"} at once, and stays listed here.
class TraceAnalyticsReporter final : public AnalyticsReporter {
 public:
  struct Event {
    std::string name;
    AnalyticsParameters parameters;
  };

  void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) override;
  void SendEventsBuffer() override;

  // Every event reported, in order.
  const std::vector<Event>& events() const { return events_; }
  // Events reported since the last SendEventsBuffer.
  int pendingCount() const { return static_cast<int>(events_.size()) - sentCount_; }
  int sendRequestCount() const { return sendRequests_; }
  void Clear();

 private:
  std::vector<Event> events_;
  int sentCount_ = 0;
  int sendRequests_ = 0;
};

}  // namespace platform
