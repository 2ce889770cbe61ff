// Analytics events as trace events, kept in memory.
#include "platform/trace_analytics_reporter.h"

#include "engine/core/trace.h"

namespace platform {

void TraceAnalyticsReporter::ReportEvent(std::string_view name, const AnalyticsParameters& parameters) {
  if (list_ == EventList::Keep) events_.push_back({std::string(name), parameters});
  // Counted under EventList::Forget too, so pendingCount() stays right while events_ remains
  // empty.
  ++reportedCount_;
  engine::Trace::Emit("analytics", {{"name", name}, {"params", parameters.ToJson()}});
}

void TraceAnalyticsReporter::SendEventsBuffer() {
  // Marks everything reported so far as sent: after three reports, pendingCount() goes from 3 - 0
  // to 3 - 3.
  sentCount_ = reportedCount_;
  ++sendRequests_;
}

void TraceAnalyticsReporter::Clear() {
  events_.clear();
  reportedCount_ = 0;
  sentCount_ = 0;
  sendRequests_ = 0;
}

}  // namespace platform
