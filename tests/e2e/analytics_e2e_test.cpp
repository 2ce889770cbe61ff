// A headless run with a durable analytics queue delivers the events of its trace to a collector.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "e2e/program_runner.h"
#include "support/analytics_collector.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using test_support::AnalyticsCollector;

class AnalyticsDelivery : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("scrapcast_e2e_analytics_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string queueFile() const { return (folder_ / "analytics.sqlite").string(); }

  // Runs scrapcast headless with `arguments`, the trace on standard output, the collector's URL
  // and the queue file; expects the collector to hold the trace's analytics events, once each
  // and in the order reported, when the program has ended.
  void ExpectTheTracedEventsDelivered(std::vector<std::string> arguments, std::size_t expectedCount) {
    arguments.insert(arguments.end(), {"--headless", "--trace", "-", "--analytics-url", collector_.url(),
                                       "--analytics-db", queueFile()});
    RunSettings settings;
    settings.timeoutSeconds = 300;  // five whole levels take a minute under the sanitizers
    const ProgramRun run = RunScrapcast(arguments, settings);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    std::vector<nlohmann::json> traced;
    for (const auto& event : run.TraceEvents()) {
      if (event["kind"] == "analytics") traced.push_back(event);
    }
    const auto delivered = collector_.uniqueEvents();
    ASSERT_EQ(traced.size(), expectedCount);
    ASSERT_EQ(delivered.size(), traced.size());
    for (std::size_t i = 0; i < traced.size(); ++i) {
      EXPECT_EQ(delivered[i]["name"], traced[i]["name"]) << i;
      EXPECT_EQ(nlohmann::json::parse(delivered[i]["params"].dump()), nlohmann::json::parse(traced[i]["params"].dump()))
          << i;
      if (i > 0) {
        EXPECT_EQ(delivered[i]["seq"], delivered[i - 1]["seq"].get<std::int64_t>() + 1) << i;
      }
    }
  }

  fs::path folder_;
  AnalyticsCollector collector_;
};

TEST_F(AnalyticsDelivery, AHeadlessRunDeliversItsLevelStartBeforeItEnds) {
  ExpectTheTracedEventsDelivered({"--seed", "1", "--time-limit", "3"}, 1);
  EXPECT_EQ(collector_.uniqueEvents()[0]["params"], nlohmann::json({{"level", 1}}));
}

TEST_F(AnalyticsDelivery, FiveLevelsOfThePerfectBotDeliverEveryStartAndFinishInOrder) {
  // Five starts and five finishes; the fifth finish starts level 6 in the same call.
  ExpectTheTracedEventsDelivered({"--seed", "1", "--autoplay", "perfect", "--levels", "5"}, 11);
  const auto delivered = collector_.uniqueEvents();
  for (int level = 1; level <= 5; ++level) {
    EXPECT_EQ(delivered[2 * (level - 1)]["name"], "level_start");
    EXPECT_EQ(delivered[2 * level - 1]["name"], "level_finish");
    EXPECT_EQ(delivered[2 * level - 1]["params"]["level"], std::to_string(level));
  }
}

TEST_F(AnalyticsDelivery, TheEventsOfAWindowedRunThatEndsAtOnceAreKeptForTheNextRunToDeliver) {
  // The window closes while the queue writes its last events: none may be lost to the way out.
  RunSettings windowed;
  windowed.environment = {{"SDL_VIDEODRIVER", "offscreen"}, {"ALSOFT_DRIVERS", "null"}};
  const ProgramRun first =
      RunScrapcast({"--seed", "1", "--frames", "3", "--trace", "-", "--analytics-db", queueFile()}, windowed);
  ASSERT_EQ(first.exitCode, 0) << first.standardError;
  std::vector<std::string> traced;
  for (const auto& event : first.TraceEvents()) {
    if (event["kind"] == "analytics") traced.push_back(event["name"]);
  }
  ASSERT_FALSE(traced.empty());
  const ProgramRun next = RunScrapcast({"--headless", "--seed", "1", "--time-limit", "3", "--analytics-url",
                                        collector_.url(), "--analytics-db", queueFile()});
  ASSERT_EQ(next.exitCode, 0) << next.standardError;
  const auto delivered = collector_.uniqueEvents();
  ASSERT_GT(delivered.size(), traced.size());
  for (std::size_t i = 0; i < traced.size(); ++i) EXPECT_EQ(delivered[i]["name"], traced[i]) << i;
}

TEST_F(AnalyticsDelivery, WithAnalyticsOffNothingIsWrittenOrSent) {
  const ProgramRun run = RunScrapcast({"--headless", "--time-limit", "1", "--analytics", "off", "--analytics-url",
                                       collector_.url(), "--analytics-db", queueFile()});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_FALSE(fs::exists(queueFile()));
  EXPECT_TRUE(collector_.requests().empty());
}

}  // namespace
}  // namespace e2e
