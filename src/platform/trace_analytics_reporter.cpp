// Analytics events as trace events, kept in memory.
#include "platform/trace_analytics_reporter.h"

#include "engine/core/trace.h"

namespace platform {

void TraceAnalyticsReporter::ReportEvent(std::string_view name, const AnalyticsParameters& parameters) {
  events_.push_back({std::string(name), parameters});
  engine::Trace::Emit("analytics", {{"name", name}, {"params", parameters.ToJson()}});
}

void TraceAnalyticsReporter::SendEventsBuffer() {
  sentCount_ = static_cast<int>(events_.size());
  ++sendRequests_;
}

void TraceAnalyticsReporter::Clear() {
  events_.clear();
  sentCount_ = 0;
  sendRequests_ = 0;
}

}  // namespace platform
