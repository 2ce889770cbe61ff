// Structured events for the run's trace: a kind and ordered fields, fanned out to sinks.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using TraceFields = nlohmann::ordered_json;

struct TraceEvent {
  std::string kind;
  TraceFields fields;  // an object; keys keep insertion order
};

class Trace {
 public:
  using Sink = std::function<void(const TraceEvent&)>;

  // Cheap when nobody listens.
  static void Emit(std::string_view kind, TraceFields fields);
  static bool HasSinks();
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Records every event while alive; used by tests.
class TraceCapture {
 public:
  TraceCapture();
  ~TraceCapture();
  TraceCapture(const TraceCapture&) = delete;
  TraceCapture& operator=(const TraceCapture&) = delete;

  const std::vector<TraceEvent>& Events() const { return events_; }
  std::vector<TraceEvent> OfKind(std::string_view kind) const;
  void Clear() { events_.clear(); }

 private:
  int sinkId_;
  std::vector<TraceEvent> events_;
};

}  // namespace engine
