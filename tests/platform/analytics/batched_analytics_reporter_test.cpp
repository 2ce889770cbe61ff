// The batched reporter on a fake backend: the saved queue across reloads, batches with one request
// in flight, removal only after 2xx, backing-off retries, refused storage, and late callbacks.
#include "platform/analytics/batched_analytics_reporter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using std::chrono::milliseconds;

// What a page keeps between visits.
struct Browser {
  std::string storage;
  bool storageRefuses = false;
  std::vector<std::pair<std::string, std::function<void(const AnalyticsPostResult&)>>> posts;
  std::vector<std::pair<milliseconds, std::function<void()>>> timers;

  // Answers the oldest unanswered post.
  void Answer(bool delivered) {
    ASSERT_FALSE(posts.empty());
    auto done = std::move(posts.front().second);
    posts.erase(posts.begin());
    AnalyticsPostResult result;
    result.status = delivered ? 200 : 0;
    if (!delivered) result.error = "offline";
    done(result);
  }
  // Runs the timers set so far that wait `delay`.
  void Fire(milliseconds delay) {
    auto due = std::move(timers);
    timers.clear();
    for (auto& [wait, action] : due) {
      if (wait == delay) {
        action();
      } else {
        timers.emplace_back(wait, std::move(action));
      }
    }
  }
  std::vector<milliseconds> Waits() const {
    std::vector<milliseconds> waits;
    for (const auto& timer : timers) waits.push_back(timer.first);
    return waits;
  }
  nlohmann::json Batch(std::size_t index) const { return nlohmann::json::parse(posts.at(index).first)["events"]; }
};

class Backend final : public AnalyticsBackend {
 public:
  explicit Backend(Browser& browser) : browser_(browser) {}
  std::string LoadQueue() override { return browser_.storage; }
  bool SaveQueue(const std::string& queueJson) override {
    if (browser_.storageRefuses) return false;
    browser_.storage = queueJson;
    return true;
  }
  void Post(const std::string& body, std::function<void(const AnalyticsPostResult&)> done) override {
    browser_.posts.emplace_back(body, std::move(done));
  }
  void After(milliseconds delay, std::function<void()> action) override {
    browser_.timers.emplace_back(delay, std::move(action));
  }

 private:
  Browser& browser_;
};

std::unique_ptr<BatchedAnalyticsReporter> Open(Browser& browser, bool send, int batchSize = 50) {
  BatchedAnalyticsSettings settings;
  settings.send = send;
  settings.batchSize = batchSize;
  return std::make_unique<BatchedAnalyticsReporter>(std::make_unique<Backend>(browser), settings);
}

void ReportLevels(AnalyticsReporter& reporter, int from, int to) {
  for (int level = from; level <= to; ++level) {
    AnalyticsParameters parameters;
    parameters.Add("level", level);
    parameters.Add("result", std::string("win"));
    reporter.ReportEvent("level_finish", parameters);
  }
}

TEST(BatchedAnalyticsReporter, EventsKeptWithoutSendingGoOutInOrderAfterAReload) {
  Browser browser;
  ReportLevels(*Open(browser, /*send=*/false), 1, 3);
  EXPECT_TRUE(browser.posts.empty());

  auto reloaded = Open(browser, /*send=*/true);
  EXPECT_EQ(reloaded->queuedCount(), 3);
  ASSERT_EQ(browser.posts.size(), 1u);  // leftovers go out at once
  const nlohmann::json batch = browser.Batch(0);
  ASSERT_EQ(batch.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(batch[i]["name"], "level_finish");
    EXPECT_EQ(batch[i]["params"].dump(),
              nlohmann::json::parse(R"({"level":)" + std::to_string(i + 1) + R"(,"result":"win"})").dump());
    EXPECT_EQ(batch[i]["id"].get<std::string>().size(), 32u);
    EXPECT_GT(batch[i]["created_ms"].get<std::int64_t>(), 0);
  }
  EXPECT_NE(batch[0]["id"], batch[1]["id"]);
}

TEST(BatchedAnalyticsReporter, SendsBatchesOneAtATimeAndForgetsOnlyWhatWasAccepted) {
  Browser browser;
  auto reporter = Open(browser, /*send=*/true, /*batchSize=*/50);
  ReportLevels(*reporter, 1, 120);
  reporter->SendEventsBuffer();
  reporter->SendEventsBuffer();  // the first request is still in flight
  ASSERT_EQ(browser.posts.size(), 1u);
  EXPECT_EQ(browser.Batch(0).size(), 50u);
  EXPECT_EQ(reporter->queuedCount(), 120);

  browser.Answer(true);
  EXPECT_EQ(reporter->queuedCount(), 70);
  ASSERT_EQ(browser.posts.size(), 1u);  // the next batch follows at once
  EXPECT_EQ(browser.Batch(0)[0]["params"]["level"], 51);
  browser.Answer(true);
  browser.Answer(true);
  EXPECT_EQ(reporter->queuedCount(), 0);
  EXPECT_EQ(browser.storage, "[]");
  EXPECT_TRUE(browser.posts.empty());
}

TEST(BatchedAnalyticsReporter, FailedSendsKeepTheEventsAndRetryAfterDoublingDelays) {
  Browser browser;
  auto reporter = Open(browser, /*send=*/true);
  ReportLevels(*reporter, 1, 2);
  reporter->SendEventsBuffer();
  browser.Answer(false);
  EXPECT_EQ(reporter->queuedCount(), 2);
  EXPECT_EQ(browser.Waits(), (std::vector<milliseconds>{milliseconds(30000), milliseconds(2000)}));
  reporter->SendEventsBuffer();  // asked during the delay: waits it out
  EXPECT_TRUE(browser.posts.empty());

  browser.Fire(milliseconds(2000));
  browser.Answer(false);
  EXPECT_EQ(browser.Waits().back(), milliseconds(4000));
  browser.Fire(milliseconds(4000));
  browser.Answer(true);
  EXPECT_EQ(reporter->queuedCount(), 0);

  // Back online, the next failure starts from the first delay again.
  ReportLevels(*reporter, 3, 3);
  reporter->SendEventsBuffer();
  browser.Answer(false);
  EXPECT_EQ(browser.Waits().back(), milliseconds(2000));
}

TEST(BatchedAnalyticsReporter, ScheduledSendsRunWithoutBeingAsked) {
  Browser browser;
  auto reporter = Open(browser, /*send=*/true);
  ReportLevels(*reporter, 1, 1);
  EXPECT_TRUE(browser.posts.empty());
  browser.Fire(milliseconds(30000));
  EXPECT_EQ(browser.posts.size(), 1u);
  EXPECT_EQ(browser.Waits(), (std::vector<milliseconds>{milliseconds(30000)}));
}

TEST(BatchedAnalyticsReporter, RefusedStorageKeepsEventsForThePageAndUnreadableStorageStartsEmpty) {
  Browser browser;
  browser.storageRefuses = true;
  auto reporter = Open(browser, /*send=*/true);
  ReportLevels(*reporter, 1, 2);
  EXPECT_TRUE(reporter->queueInMemory());
  reporter->SendEventsBuffer();
  EXPECT_EQ(browser.Batch(0).size(), 2u);

  Browser broken;
  broken.storage = "{not json";
  EXPECT_EQ(Open(broken, /*send=*/false)->queuedCount(), 0);
}

TEST(BatchedAnalyticsReporter, AnswersAndTimersAfterThePageRunEndedAreIgnored) {
  Browser browser;
  auto reporter = Open(browser, /*send=*/true);
  ReportLevels(*reporter, 1, 1);
  reporter->SendEventsBuffer();
  reporter.reset();
  browser.Answer(true);
  browser.Fire(milliseconds(30000));
  EXPECT_NE(browser.storage, "[]");  // nothing was removed by the late answer
}

}  // namespace
}  // namespace platform
