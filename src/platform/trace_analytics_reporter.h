// TraceAnalyticsReporter: writes each analytics event to the trace and keeps it in memory.
#pragma once

#include <string>
#include <vector>

#include "platform/analytics_reporter.h"

namespace platform {

// Stands in for a networked reporter in headless runs and tests: every event becomes an
// `analytics` trace event {"name", "params"} at once, and stays listed here for tests to read. A
// run that plays on for ever lists nothing (EventList::Forget), or it would grow with every level.
class TraceAnalyticsReporter final : public AnalyticsReporter {
 public:
  enum class EventList { Keep, Forget };
  explicit TraceAnalyticsReporter(EventList list = EventList::Keep) : list_(list) {}

  struct Event {
    std::string name;
    AnalyticsParameters parameters;
  };

  void ReportEvent(std::string_view name, const AnalyticsParameters& parameters) override;
  void SendEventsBuffer() override;

  // Every event reported, in order; none when told to forget them.
  const std::vector<Event>& events() const { return events_; }
  // Events reported since the last SendEventsBuffer.
  int pendingCount() const { return reportedCount_ - sentCount_; }
  int sendRequestCount() const { return sendRequests_; }
  void Clear();

 private:
  EventList list_;
  std::vector<Event> events_;
  int reportedCount_ = 0;
  int sentCount_ = 0;
  int sendRequests_ = 0;
};

}  // namespace platform
