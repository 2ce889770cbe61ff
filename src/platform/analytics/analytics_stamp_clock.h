// AnalyticsStampClock: the time analytics events are stamped with, which a clock set back cannot move back.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Safe to read from several threads.
class AnalyticsStampClock {
 public:
  using Reading = std::function<std::int64_t()>;

  // `wallMs`: milliseconds since 1970 (UTC); `steadyMs`: a clock that only moves forward. Empty:
  // the system's. Both are read once here; later only the steady one is.
  explicit AnalyticsStampClock(Reading wallMs = {}, Reading steadyMs = {});

  // The wall time at construction (0 if the wall clock read before 1970) plus the steady time
  // passed since, never less than 0: setting the wall clock back or forward during a run moves no
  // stamp, and stamps go on growing with the time that really passes.
  std::int64_t NowMs() const;

 private:
  Reading steadyMs_;
  std::int64_t startWallMs_;
  std::int64_t startSteadyMs_;
};

}  // namespace platform
