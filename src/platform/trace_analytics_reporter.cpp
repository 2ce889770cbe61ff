// Analytics events as trace events, kept in memory.
#include "platform/trace_analytics_reporter.h"

#include "engine/core/trace.h"

namespace platform {
namespace {

engine::TraceFields ParametersObject(const AnalyticsParameters& parameters) {
  engine::TraceFields object = engine::TraceFields::object();
  for (const auto& [key, value] : parameters.entries()) {
    std::visit([&object, &key](const auto& held) { object[key] = held; }, value);
  }
  return object;
}

}  // namespace

void TraceAnalyticsReporter::ReportEvent(std::string_view name, const AnalyticsParameters& parameters) {
  events_.push_back({std::string(name), parameters});
  engine::Trace::Emit("analytics", {{"name", name}, {"params", ParametersObject(parameters)}});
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

TraceAnalyticsReporter& TraceAnalyticsReporter::ProcessDefault() {
  static TraceAnalyticsReporter reporter;
  return reporter;
}

}  // namespace platform
