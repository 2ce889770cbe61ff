// Ordered parameter map of analytics events.
#include "platform/analytics_parameters.h"

#include <algorithm>

namespace platform {

// Keeps the parameters in a vector and looks keys up by walking it, which keeps their order and
// suits short lists. Add is the one way in, so a key occurs only once.
void AnalyticsParameters::Add(std::string key, AnalyticsValue value) {
  auto existing =
      std::find_if(entries_.begin(), entries_.end(), [&key](const Entry& entry) { return entry.first == key; });
  if (existing != entries_.end()) {
    existing->second = std::move(value);
    return;
  }
  entries_.emplace_back(std::move(key), std::move(value));
}

const AnalyticsValue* AnalyticsParameters::Find(const std::string& key) const {
  auto found =
      std::find_if(entries_.begin(), entries_.end(), [&key](const Entry& entry) { return entry.first == key; });
  return found == entries_.end() ? nullptr : &found->second;
}

engine::TraceFields AnalyticsParameters::ToJson() const {
  engine::TraceFields object = engine::TraceFields::object();
  for (const Entry& entry : entries_) {
    // The visitor gets the held type itself, so a number becomes a JSON number and a text a JSON
    // string.
    std::visit([&object, &entry](const auto& held) { object[entry.first] = held; }, entry.second);
  }
  return object;
}

}  // namespace platform
