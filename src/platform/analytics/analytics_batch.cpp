// Writing a batch of analytics events as JSON.
#include "platform/analytics/analytics_batch.h"

#include "engine/core/trace.h"

namespace platform {

// Builds one JSON object holding the sender's details, the counters and the list of events, and
// returns it as text. Each event's parameters arrive as JSON text and are parsed, so they nest as
// an object and not as a quoted string.
std::string AnalyticsBatchBody(const std::string& installId, std::int64_t sentAtMs, const AnalyticsCounters& counters,
                               const std::vector<AnalyticsEvent>& events) {
  using Json = engine::TraceFields;
  Json list = Json::array();
  for (const AnalyticsEvent& event : events) {
    Json parameters = Json::parse(event.parameters, nullptr, /*allow_exceptions=*/false);
    // A failed parse yields a discarded value instead of throwing, so broken text and valid
    // non-objects such as [1] both become {}.
    if (!parameters.is_object()) parameters = Json::object();
    list.push_back({{"id", event.id},
                    {"seq", event.sequence},
                    {"session", event.session},
                    {"name", event.name},
                    {"params", std::move(parameters)},
                    {"created_at", event.createdMs}});
  }
  const Json body{{"install_id", installId},     {"sent_at", sentAtMs},           {"dropped", counters.dropped},
                  {"expired", counters.expired}, {"rejected", counters.rejected}, {"resets", counters.resets},
                  {"events", std::move(list)}};
  // Indent -1 keeps the body on one line; invalid UTF-8 is replaced, where the default handler
  // would throw.
  return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform
