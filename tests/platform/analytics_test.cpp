// Analytics parameters keep their order and kinds; the trace reporter writes and keeps every event.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/trace.h"
#include "platform/analytics_parameters.h"
#include "platform/trace_analytics_reporter.h"

namespace platform {
namespace {

TEST(AnalyticsParameters, KeepInsertionOrderAndReplaceAValueInPlace) {
  AnalyticsParameters parameters;
  parameters.Add("level", "3");
  parameters.Add("result", "win");
  parameters.Add("time", 42);
  parameters.Add("result", "lose");

  // The second "result" replaced the value but took no new slot, so four calls to Add leave three
  // entries and "time" stays at index 2.
  ASSERT_EQ(parameters.size(), 3);
  EXPECT_EQ(parameters.entries()[0].first, "level");
  EXPECT_EQ(parameters.entries()[1].first, "result");
  EXPECT_EQ(parameters.entries()[2].first, "time");
  // std::get throws when the variant holds another type, so these two lines check the kind as well
  // as the value.
  EXPECT_EQ(std::get<std::string>(*parameters.Find("result")), "lose");
  EXPECT_EQ(std::get<std::int32_t>(*parameters.Find("time")), 42);
  EXPECT_EQ(parameters.Find("progress"), nullptr);
}

TEST(TraceAnalyticsReporter, WritesEachEventToTheTraceWithItsParametersInOrder) {
  engine::TraceCapture trace;
  TraceAnalyticsReporter reporter;
  AnalyticsParameters parameters;
  parameters.Add("level", "1");
  parameters.Add("result", "win");
  parameters.Add("time", 59);
  parameters.Add("progress", 33);
  reporter.ReportEvent("level_finish", parameters);

  const auto events = trace.OfKind("analytics");
  ASSERT_EQ(events.size(), 1u);
  // Comparing the whole text pins down the order of the keys and the kinds together: the level
  // added as text keeps its quotes, while 59 and 33 stand as bare numbers.
  EXPECT_EQ(events[0].fields.dump(),
            R"({"name":"level_finish","params":{"level":"1","result":"win","time":59,"progress":33}})");
  ASSERT_EQ(reporter.events().size(), 1u);
  EXPECT_EQ(reporter.events()[0].name, "level_finish");
  EXPECT_EQ(reporter.events()[0].parameters, parameters);
}

TEST(TraceAnalyticsReporter, SendingEmptiesTheBufferAndIsCounted) {
  TraceAnalyticsReporter reporter;
  reporter.ReportEvent("level_start", {});
  reporter.ReportEvent("level_start", {});
  // Two events alike in name and parameters count as two; they are not merged.
  EXPECT_EQ(reporter.pendingCount(), 2);
  reporter.SendEventsBuffer();
  EXPECT_EQ(reporter.pendingCount(), 0);
  reporter.ReportEvent("level_finish", {});
  EXPECT_EQ(reporter.pendingCount(), 1);
  EXPECT_EQ(reporter.sendRequestCount(), 1);
  // The list keeps sent events too: two that were sent and one still pending make three, while
  // pendingCount covers only the last.
  EXPECT_EQ(reporter.events().size(), 3u);
}

TEST(TraceAnalyticsReporter, OneThatForgetsStillTracesAndCountsButListsNothing) {
  engine::TraceCapture trace;
  TraceAnalyticsReporter reporter(TraceAnalyticsReporter::EventList::Forget);
  reporter.ReportEvent("level_start", {});
  reporter.ReportEvent("level_finish", {});
  EXPECT_EQ(trace.OfKind("analytics").size(), 2u);
  // The pending count cannot come from the list of events, which stays empty in this mode; it has
  // to rise and be reset by itself.
  EXPECT_EQ(reporter.pendingCount(), 2);
  reporter.SendEventsBuffer();
  EXPECT_EQ(reporter.pendingCount(), 0);
  EXPECT_TRUE(reporter.events().empty());
}

}  // namespace
}  // namespace platform
