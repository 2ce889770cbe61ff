// Stamps from the wall clock's start and the steady clock's progress.
#include "platform/analytics/analytics_stamp_clock.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "platform/analytics/analytics_event.h"

namespace platform {
namespace {

// Stamps are the wall time read once at construction plus the steady clock's progress since then.
std::int64_t SteadyClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// startSteadyMs_ calls steadyMs_, so steadyMs_ must stay declared first.
AnalyticsStampClock::AnalyticsStampClock(Reading wallMs, Reading steadyMs)
    : steadyMs_(steadyMs ? std::move(steadyMs) : Reading(SteadyClockMs)),
      startWallMs_(std::max<std::int64_t>(0, wallMs ? wallMs() : WallClockMs())),
      startSteadyMs_(steadyMs_()) {}

std::int64_t AnalyticsStampClock::NowMs() const {
  // Started at wall 1000 and steady 50, a steady reading of 80 gives 1030; a reading of 40 gives
  // 1000.
  return startWallMs_ + std::max<std::int64_t>(0, steadyMs_() - startSteadyMs_);
}

}  // namespace platform
