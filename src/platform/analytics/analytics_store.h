// AnalyticsStore: where queued analytics events are kept; a SQLite file or memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/analytics/analytics_event.h"

namespace platform {

// Used by one thread at a time. Events are kept in sequence order; at most one batch of them is
// "in flight" (taken for sending, neither delivered nor given back yet). A failed storage
// operation changes nothing and leaves failure() set for good; the owner then moves on to another
// store.
class AnalyticsStore {
 public:
  virtual ~AnalyticsStore() = default;

  // Adds the events, then drops the oldest events not in flight while more than `maxQueued` are
  // kept, counting them as dropped.
  virtual void Append(const std::vector<AnalyticsEvent>& events, int maxQueued) = 0;
  // Marks up to `limit` of the oldest events with a sequence up to `lastSequence` in flight and
  // returns them, oldest first.
  virtual std::vector<AnalyticsEvent> TakeBatch(int limit, std::int64_t lastSequence) = 0;
  // Events in flight go back to waiting, in their place.
  virtual void ReturnInFlight() = 0;
  // Deletes these events (by id) and adds `change` to the counters, in one step.
  virtual void Remove(const std::vector<AnalyticsEvent>& events, const AnalyticsCounters& change) = 0;
  // Drops the events not in flight that were reported before this time, counting them as expired.
  virtual void Expire(std::int64_t createdBeforeMs) = 0;
  // Every event kept, oldest first, whether in flight or not.
  virtual std::vector<AnalyticsEvent> ReadAll() = 0;
  virtual int Count() = 0;

  virtual const AnalyticsCounters& counters() const = 0;
  // The random id of this installation, kept with the queue.
  virtual const std::string& installId() const = 0;
  // The sequence number the next reported event gets.
  virtual std::int64_t nextSequence() const = 0;
  // Why the last operation failed, or "" while none has.
  virtual const std::string& failure() const = 0;
};

}  // namespace platform
