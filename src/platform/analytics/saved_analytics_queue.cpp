// Writing the analytics queue as JSON and reading it back.
#include "platform/analytics/saved_analytics_queue.h"

#include <algorithm>

#include "engine/core/trace.h"

namespace platform {
namespace {

using Json = engine::TraceFields;

// Exactly 32 lower-case hex digits; upper-case digits or dashes make the id invalid.
bool IsHexId(const Json& value) {
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A missing member, a text or a fraction reads as 0, and a negative number is raised to 0: -5
// gives 0, "7" gives 0, 7 gives 7.
std::int64_t Whole(const Json& object, const char* name) {
  const Json value = object.value(name, Json());
  return value.is_number_integer() ? std::max<std::int64_t>(0, value.get<std::int64_t>()) : 0;
}

std::string Text(const Json& object, const char* name) {
  const Json value = object.value(name, Json());
  return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

// Saves what ReadAll gives, events in flight included, but not their marks: read back, they all
// wait to be sent again.
std::string SavedAnalyticsQueueJson(AnalyticsStore& store) {
  Json events = Json::array();
  for (const AnalyticsEvent& event : store.ReadAll()) {
    // The event holds its parameters as JSON text; parsing them nests an object in the saved text
    // instead of an escaped string. Text that is no object is saved as {}.
    Json parameters = Json::parse(event.parameters, nullptr, /*allow_exceptions=*/false);
    if (!parameters.is_object()) parameters = Json::object();
    events.push_back({{"id", event.id},
                      {"seq", event.sequence},
                      {"session", event.session},
                      {"name", event.name},
                      {"params", std::move(parameters)},
                      {"created_at", event.createdMs}});
  }
  const AnalyticsCounters& counters = store.counters();
  const Json saved{{"install_id", store.installId()},
                   {"next_seq", store.nextSequence()},
                   {"counters",
                    {{"dropped", counters.dropped},
                     {"expired", counters.expired},
                     {"rejected", counters.rejected},
                     {"resets", counters.resets}}},
                   {"events", std::move(events)}};
  // With the default handler dump throws on invalid UTF-8; replace writes U+FFFD for the bad
  // bytes, so one odd text does not lose the queue.
  return saved.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::unique_ptr<MemoryAnalyticsStore> ReadSavedAnalyticsQueue(const std::string& saved) {
  const Json json = Json::parse(saved, nullptr, /*allow_exceptions=*/false);
  // Both members are read with [] on a const object further down, which needs them to be present;
  // this check makes sure of it.
  if (!json.is_object() || !IsHexId(json.value("install_id", Json())) || !json.value("events", Json()).is_array()) {
    return nullptr;
  }
  const Json counters = json.value("counters", Json::object());
  auto store = std::make_unique<MemoryAnalyticsStore>(
      json["install_id"].get<std::string>(), std::max<std::int64_t>(1, Whole(json, "next_seq")),
      AnalyticsCounters{Whole(counters, "dropped"), Whole(counters, "expired"), Whole(counters, "rejected"),
                        Whole(counters, "resets")});
  std::vector<AnalyticsEvent> events;
  for (const Json& event : json["events"]) {
    // An event that lost its id or its order cannot be sent honestly; the rest still can.
    if (!event.is_object() || !IsHexId(event.value("id", Json())) || Whole(event, "seq") < 1 ||
        Text(event, "name").empty()) {
      continue;
    }
    const Json parameters = event.value("params", Json::object());
    events.push_back(
        {Text(event, "id"), Whole(event, "seq"), Text(event, "session"), Text(event, "name"),
         (parameters.is_object() ? parameters : Json::object()).dump(-1, ' ', false, Json::error_handler_t::replace),
         Whole(event, "created_at")});
  }
  // The bound equals the number of events, so none is dropped here. Append also lifts the next
  // sequence number past the events': a saved next_seq of 3 with an event numbered 7 gives 8.
  store->Append(events, static_cast<int>(events.size()));
  return store;
}

}  // namespace platform
