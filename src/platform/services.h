// Services: the outside services of one run (clock, analytics, vibrator), owned by the app and lent to
// the content, which hands each one to the components that use it as an authored field.
#pragma once

#include "platform/analytics_reporter.h"
#include "platform/clock.h"
#include "platform/vibrator.h"

namespace platform {

// Every service not named is a do-nothing stand-in, so a default set is usable as it is and a test
// names only what it watches:
//
//   platform::TraceAnalyticsReporter reporter;
//   platform::RecordingVibrator vibrator;
//   const platform::Services services{.analytics = reporter, .vibrator = vibrator};
//
// A set only refers to its services: they must outlive every world it is handed to.
struct Services {
  const Clock& clock = StandInClock();
  AnalyticsReporter& analytics = StandInAnalytics();
  Vibrator& vibrator = StandInVibrator();

  // The stand-ins hold no state, so one of each serves every set of the process.
  static const NullClock& StandInClock();
  static NullAnalyticsReporter& StandInAnalytics();
  static NullVibrator& StandInVibrator();
};

}  // namespace platform
