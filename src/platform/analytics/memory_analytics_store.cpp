// The in-memory analytics queue.
#include "platform/analytics/memory_analytics_store.h"

#include <algorithm>
#include <utility>

namespace platform {

// Keeps the events in a deque in the order they were appended, each with an in-flight mark that
// TakeBatch sets and ReturnInFlight clears. TakeBatch marks from the front, so the marked events
// form the head of the deque. The bound in Append and the age limit in Expire pass over them; they
// leave through Remove.
MemoryAnalyticsStore::MemoryAnalyticsStore(std::string installId, std::int64_t nextSequence, AnalyticsCounters counters)
    : counters_(counters), installId_(std::move(installId)), nextSequence_(nextSequence) {}

void MemoryAnalyticsStore::Append(const std::vector<AnalyticsEvent>& events, int maxQueued) {
  for (const AnalyticsEvent& event : events) {
    events_.push_back({event, false});
    nextSequence_ = std::max(nextSequence_, event.sequence + 1);
  }
  // In-flight events are the oldest; the bound pushes out the oldest of the rest.
  auto waiting = std::find_if(events_.begin(), events_.end(), [](const Kept& kept) { return !kept.inFlight; });
  // With 2 events in flight, 3 waiting and maxQueued 4, one waiting event goes and dropped rises
  // by 1. When everything left is in flight the queue stays above the bound.
  while (static_cast<int>(events_.size()) > maxQueued && waiting != events_.end()) {
    waiting = events_.erase(waiting);
    ++counters_.dropped;
  }
}

std::vector<AnalyticsEvent> MemoryAnalyticsStore::TakeBatch(int limit, std::int64_t lastSequence) {
  std::vector<AnalyticsEvent> batch;
  for (Kept& kept : events_) {
    // Ending here instead of skipping keeps the marked events at the head, which the search in
    // Append relies on.
    if (static_cast<int>(batch.size()) >= limit || kept.event.sequence > lastSequence) break;
    if (kept.inFlight) continue;
    kept.inFlight = true;
    batch.push_back(kept.event);
  }
  return batch;
}

void MemoryAnalyticsStore::ReturnInFlight() {
  for (Kept& kept : events_) kept.inFlight = false;
}

void MemoryAnalyticsStore::Remove(const std::vector<AnalyticsEvent>& events, const AnalyticsCounters& change) {
  std::erase_if(events_, [&events](const Kept& kept) {
    // Matched by id; an event no longer held is passed over, and the counters change all the same.
    return std::any_of(events.begin(), events.end(),
                       [&kept](const AnalyticsEvent& event) { return event.id == kept.event.id; });
  });
  AddCounters(counters_, change);
}

void MemoryAnalyticsStore::Expire(std::int64_t createdBeforeMs) {
  counters_.expired += std::erase_if(events_, [createdBeforeMs](const Kept& kept) {
    return !kept.inFlight && kept.event.createdMs < createdBeforeMs;
  });
}

std::vector<AnalyticsEvent> MemoryAnalyticsStore::ReadAll() {
  std::vector<AnalyticsEvent> all;
  all.reserve(events_.size());
  for (const Kept& kept : events_) all.push_back(kept.event);
  return all;
}

}  // namespace platform
