// Metrica's two events, their parameter kinds and order, each followed by a send request.
#include "game/flow/metrica.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "platform/trace_analytics_reporter.h"

namespace game {
namespace {

class MetricaTest : public ::testing::Test {
 protected:
  MetricaTest() {
    reporter.Clear();
    world.CreateObject("Metrica").AddComponent<Metrica>();
  }

  engine::World world;
  engine::TraceCapture trace;
  platform::TraceAnalyticsReporter& reporter = platform::TraceAnalyticsReporter::ProcessDefault();
};

TEST_F(MetricaTest, TakesTheSharedReporterWhenCreated) {
  EXPECT_EQ(Metrica::metrica, &platform::AnalyticsReporter::Shared());
}

TEST_F(MetricaTest, LevelStartCarriesTheLevelAsANumberAndIsSentAtOnce) {
  Metrica::StartLevel(1);
  ASSERT_EQ(reporter.events().size(), 1u);
  EXPECT_EQ(reporter.pendingCount(), 0);
  EXPECT_EQ(reporter.sendRequestCount(), 1);
  EXPECT_EQ(trace.OfKind("analytics").at(0).fields.dump(), R"({"name":"level_start","params":{"level":1}})");
}

TEST_F(MetricaTest, LevelFinishCarriesTheLevelAsTextThenResultTimeAndProgress) {
  Metrica::EndLevel("1", "win", 59, 100);
  EXPECT_EQ(reporter.sendRequestCount(), 1);
  EXPECT_EQ(trace.OfKind("analytics").at(0).fields.dump(),
            R"({"name":"level_finish","params":{"level":"1","result":"win","time":59,"progress":100}})");
}

}  // namespace
}  // namespace game
