// Metrica's two events, their parameter kinds and order, each followed by a send request, and which
// reporter the static calls reach.
#include "game/flow/metrica.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "platform/trace_analytics_reporter.h"

namespace game {
namespace {

// Sends Metrica's events through its static calls and reads them back from a recording reporter,
// the trace and the log. The fixture's world holds one Metrica wired to that reporter; tests add a
// second one, end the world or leave out the reporter to see where an event then goes. An event
// that cannot be delivered is dropped with a single warning.
class MetricaTest : public ::testing::Test {
 protected:
  MetricaTest() {
    engine::Log::SetConsoleEnabled(false);
    AddMetrica(reporter);
  }
  ~MetricaTest() override { engine::Log::SetConsoleEnabled(true); }

  Metrica& AddMetrica(platform::AnalyticsReporter& to) {
    auto& metrica = world->CreateObject("Metrica").AddComponent<Metrica>();
    metrica.metrica = &to;
    return metrica;
  }

  engine::LogCapture log;
  engine::TraceCapture trace;
  platform::TraceAnalyticsReporter reporter;
  // Held by pointer so a test can end the world and start another. As the last member it is
  // destroyed first, before the reporter its Metrica points to.
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

TEST_F(MetricaTest, LevelStartCarriesTheLevelAsANumberAndIsSentAtOnce) {
  Metrica::StartLevel(1);
  ASSERT_EQ(reporter.events().size(), 1u);
  EXPECT_EQ(reporter.pendingCount(), 0);
  EXPECT_EQ(reporter.sendRequestCount(), 1);
  // The dump shows the parameter's kind: a bare 1 is a number, while level_finish has the level in
  // quotes. Its field order is checked too.
  EXPECT_EQ(trace.OfKind("analytics").at(0).fields.dump(), R"({"name":"level_start","params":{"level":1}})");
}

TEST_F(MetricaTest, LevelFinishCarriesTheLevelAsTextThenResultTimeAndProgress) {
  Metrica::EndLevel("1", "win", 59, 100);
  EXPECT_EQ(reporter.sendRequestCount(), 1);
  EXPECT_EQ(trace.OfKind("analytics").at(0).fields.dump(),
            R"({"name":"level_finish","params":{"level":"1","result":"win","time":59,"progress":100}})");
}

TEST_F(MetricaTest, TheMetricaCreatedLastIsTheOneReached) {
  platform::TraceAnalyticsReporter later;
  AddMetrica(later);
  Metrica::StartLevel(2);
  // The first Metrica still exists, yet it gets no copy of the event.
  EXPECT_TRUE(reporter.events().empty());
  EXPECT_EQ(later.events().size(), 1u);
}

TEST_F(MetricaTest, OnceItsWorldIsGoneAnEventIsDroppedWithAWarningNamingIt) {
  world.reset();
  Metrica::StartLevel(1);
  EXPECT_TRUE(reporter.events().empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("'level_start' dropped: no Metrica component exists"), std::string::npos);

  // A new world's Metrica serves that world alone.
  world = std::make_unique<engine::World>();
  platform::TraceAnalyticsReporter next;
  AddMetrica(next);
  Metrica::EndLevel("1", "win", 0, 0);
  EXPECT_EQ(next.events().size(), 1u);
  // The first reporter outlived its world but is no longer reached by anything.
  EXPECT_TRUE(reporter.events().empty());
}

TEST_F(MetricaTest, AMetricaWithoutAReporterDropsTheEventWithAWarningNamingItsObject) {
  // Created last, this one is reached, and the event does not fall back to the fixture's Metrica
  // although that has a reporter.
  world->CreateObject("Analytics").AddComponent<Metrica>();
  Metrica::EndLevel("1", "win", 0, 0);
  EXPECT_TRUE(reporter.events().empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("'level_finish' dropped: Metrica on 'Analytics' has no reporter"), std::string::npos);
}

}  // namespace
}  // namespace game
