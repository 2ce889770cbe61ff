// Sink fan-out of trace events.
#include "engine/core/trace.h"

namespace engine {
namespace {

// Holds the process-wide list of sinks and passes each emitted event to them in the order they
// were added. The state is created on first use, and TraceCapture registers itself as a sink for
// as long as it lives.
struct TraceState {
  std::vector<std::pair<int, Trace::Sink>> sinks;
  int nextId = 1;
};

TraceState& State() {
  static TraceState state;
  return state;
}

}  // namespace

void Trace::Emit(std::string_view kind, TraceFields fields) {
  auto& sinks = State().sinks;
  if (sinks.empty()) return;
  // Null fields become an empty object, so sinks can rely on that form when a caller has no
  // fields.
  const TraceEvent event{std::string(kind), fields.is_null() ? TraceFields::object() : std::move(fields)};
  // Iterating a copy lets a sink add or remove sinks while it handles an event; such changes count
  // from the next event.
  const auto copy = sinks;
  for (const auto& [id, sink] : copy) sink(event);
}

bool Trace::HasSinks() { return !State().sinks.empty(); }

int Trace::AddSink(Sink sink) {
  auto& state = State();
  state.sinks.emplace_back(state.nextId, std::move(sink));
  return state.nextId++;
}

void Trace::RemoveSink(int id) {
  std::erase_if(State().sinks, [id](const auto& entry) { return entry.first == id; });
}

TraceCapture::TraceCapture() : sinkId_(Trace::AddSink([this](const TraceEvent& e) { events_.push_back(e); })) {}

TraceCapture::~TraceCapture() { Trace::RemoveSink(sinkId_); }

std::vector<TraceEvent> TraceCapture::OfKind(std::string_view kind) const {
  std::vector<TraceEvent> result;
  for (const auto& event : events_)
    if (event.kind == kind) result.push_back(event);
  return result;
}

}  // namespace engine
