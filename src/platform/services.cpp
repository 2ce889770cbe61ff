// The stand-ins of a default set of services.
#include "platform/services.h"

namespace platform {

const NullClock& Services::StandInClock() {
  static const NullClock clock;
  return clock;
}

NullAnalyticsReporter& Services::StandInAnalytics() {
  static NullAnalyticsReporter analytics;
  return analytics;
}

NullVibrator& Services::StandInVibrator() {
  static NullVibrator vibrator;
  return vibrator;
}

}  // namespace platform
