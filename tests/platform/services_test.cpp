// A set of services: stand-ins for whatever is not named, and the named ones reached as they are.
#include "platform/services.h"

#include <gtest/gtest.h>

#include "engine/core/trace.h"
#include "platform/game_time_clock.h"
#include "platform/recording_vibrator.h"
#include "platform/trace_analytics_reporter.h"

namespace platform {
namespace {

TEST(Services, ADefaultSetStandsStillReportsNothingAndHasNoVibrator) {
  engine::TraceCapture trace;
  const Services services;
  EXPECT_EQ(services.clock.Now(), GameTimeClock::DefaultStart());
  EXPECT_EQ(services.clock.SteadyNow(), SteadyTime{});
  services.analytics.ReportEvent("level_start", {});
  services.analytics.SendEventsBuffer();
  EXPECT_TRUE(trace.OfKind("analytics").empty());
  EXPECT_FALSE(services.vibrator.HasVibrator());
  // With no vibrator present the call has no effect to check; it only has to return normally.
  services.vibrator.Vibrate(30);
}

TEST(Services, NamedServicesAreTheOnesReachedAndCopiesShareThem) {
  TraceAnalyticsReporter reporter;
  RecordingVibrator vibrator;
  const Services services{.analytics = reporter, .vibrator = vibrator};
  const Services copy = services;
  // The call goes through the copy, yet the event turns up in the local reporter: a copy shares
  // the services and does not duplicate them. The reporter and vibrator must therefore outlive
  // both sets.
  copy.analytics.ReportEvent("level_start", {});
  copy.vibrator.Vibrate(30);
  EXPECT_EQ(reporter.events().size(), 1u);
  EXPECT_EQ(vibrator.calls().size(), 1u);
  EXPECT_EQ(&copy.clock, &Services::StandInClock());
}

}  // namespace
}  // namespace platform
