// AnalyticsParameters: an event's parameters, text keys to whole numbers or texts, in insertion order.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/trace.h"

namespace platform {

// Exactly a 32-bit whole number or a text; nothing else converts implicitly.
using AnalyticsValue = std::variant<std::int32_t, std::string>;

class AnalyticsParameters {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  // A new key goes to the end; an existing key keeps its place and takes the new value.
  void Add(std::string key, AnalyticsValue value);

  // The value under `key`, or nullptr.
  const AnalyticsValue* Find(const std::string& key) const;
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  int size() const { return static_cast<int>(entries_.size()); }

  friend bool operator==(const AnalyticsParameters&, const AnalyticsParameters&) = default;

  // A JSON object of the parameters in their order, as the trace and the sent batches carry them.
  engine::TraceFields ToJson() const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace platform
