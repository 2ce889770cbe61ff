// MemoryAnalyticsStore: the analytics queue for a run that has no usable queue file.
#pragma once

#include <deque>

#include "platform/analytics/analytics_store.h"

namespace platform {

// Never fails; what it holds is gone at exit.
class MemoryAnalyticsStore final : public AnalyticsStore {
 public:
  MemoryAnalyticsStore(std::string installId, std::int64_t nextSequence, AnalyticsCounters counters = {});

  void Append(const std::vector<AnalyticsEvent>& events, int maxQueued) override;
  std::vector<AnalyticsEvent> TakeBatch(int limit, std::int64_t lastSequence) override;
  void ReturnInFlight() override;
  void Remove(const std::vector<AnalyticsEvent>& events, const AnalyticsCounters& change) override;
  void Expire(std::int64_t createdBeforeMs) override;
  std::vector<AnalyticsEvent> ReadAll() override;
  int Count() override { return static_cast<int>(events_.size()); }

  const AnalyticsCounters& counters() const override { return counters_; }
  const std::string& installId() const override { return installId_; }
  std::int64_t nextSequence() const override { return nextSequence_; }
  const std::string& failure() const override { return failure_; }

 private:
  struct Kept {
    AnalyticsEvent event;
    bool inFlight = false;
  };

  std::deque<Kept> events_;
  AnalyticsCounters counters_;
  std::string installId_;
  std::int64_t nextSequence_;
  std::string failure_;  // always empty
};

}  // namespace platform
