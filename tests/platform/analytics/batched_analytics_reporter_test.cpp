// The batched reporter on a fake backend: the native payload, the saved queue across reloads, batches
// with one request in flight, removal only after 2xx, the answers' handling, refused storage, and
// late callbacks.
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

  // Answers the oldest unanswered post: true is 200, false no answer, a number that status.
  void Answer(bool delivered) { AnswerStatus(delivered ? 200 : 0); }
  void AnswerStatus(long status, std::chrono::seconds retryAfter = {}) {
    ASSERT_FALSE(posts.empty());
    auto done = std::move(posts.front().second);
    posts.erase(posts.begin());
    AnalyticsPostResult result;
    result.status = status;
    result.retryAfter = retryAfter;
    if (!result.delivered()) result.error = "offline";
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
  nlohmann::json Body(std::size_t index) const { return nlohmann::json::parse(posts.at(index).first); }
  nlohmann::json Batch(std::size_t index) const { return Body(index)["events"]; }
  std::vector<std::int64_t> Sequences(std::size_t index) const {
    std::vector<std::int64_t> sequences;
    for (const auto& event : Batch(index)) sequences.push_back(event["seq"]);
    return sequences;
  }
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
  settings.retryJitter = [] { return 1.0; };  // every retry waits its whole ceiling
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

bool IsHexId(const nlohmann::json& value) {
  return value.is_string() && value.get<std::string>().size() == 32 &&
         value.get<std::string>().find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(BatchedAnalyticsReporter, EventsKeptAcrossReloadsGoOutInTheNativeReportersPayload) {
  Browser browser;
  ReportLevels(*Open(browser, /*send=*/false), 1, 2);
  ReportLevels(*Open(browser, /*send=*/false), 3, 3);  // a second visit, still offline
  EXPECT_TRUE(browser.posts.empty());

  auto reloaded = Open(browser, /*send=*/true);
  EXPECT_EQ(reloaded->queuedCount(), 3);
  ASSERT_EQ(browser.posts.size(), 1u);  // leftovers go out at once
  const nlohmann::json body = browser.Body(0);
  std::vector<std::string> fields;
  for (const auto& [field, value] : body.items()) fields.push_back(field);
  EXPECT_EQ(fields,
            (std::vector<std::string>{"dropped", "events", "expired", "install_id", "rejected", "resets", "sent_at"}));
  EXPECT_TRUE(IsHexId(body["install_id"]));
  EXPECT_GT(body["sent_at"].get<std::int64_t>(), 1'600'000'000'000);
  for (const char* counter : {"dropped", "expired", "rejected", "resets"}) EXPECT_EQ(body[counter], 0) << counter;

  const nlohmann::json& batch = body["events"];
  ASSERT_EQ(batch.size(), 3u);
  EXPECT_EQ(browser.Sequences(0), (std::vector<std::int64_t>{1, 2, 3}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(batch[i]["name"], "level_finish");
    EXPECT_EQ(batch[i]["params"].dump(),
              nlohmann::json::parse(R"({"level":)" + std::to_string(i + 1) + R"(,"result":"win"})").dump());
    EXPECT_TRUE(IsHexId(batch[i]["id"]));
    EXPECT_TRUE(IsHexId(batch[i]["session"]));
    EXPECT_GT(batch[i]["created_at"].get<std::int64_t>(), 1'600'000'000'000);
  }
  EXPECT_NE(batch[0]["id"], batch[1]["id"]);
  EXPECT_EQ(batch[0]["session"], batch[1]["session"]);
  EXPECT_NE(batch[1]["session"], batch[2]["session"]);  // another visit

  // The install keeps its id, and its numbers go on after the delivered ones.
  const nlohmann::json installId = body["install_id"];
  browser.Answer(true);
  reloaded.reset();
  auto later = Open(browser, /*send=*/true);
  ReportLevels(*later, 4, 4);
  later->SendEventsBuffer();
  EXPECT_EQ(browser.Body(0)["install_id"], installId);
  EXPECT_EQ(browser.Sequences(0), (std::vector<std::int64_t>{4}));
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
  EXPECT_EQ(nlohmann::json::parse(browser.storage)["events"], nlohmann::json::array());
  EXPECT_TRUE(browser.posts.empty());
}

TEST(BatchedAnalyticsReporter, FailedSendsKeepTheEventsAndRetryAfterDoublingDelays) {
  Browser browser;
  auto reporter = Open(browser, /*send=*/true);
  ReportLevels(*reporter, 1, 2);
  reporter->SendEventsBuffer();
  browser.Answer(false);
  EXPECT_EQ(reporter->queuedCount(), 2);
  EXPECT_EQ(browser.Waits(), (std::vector<milliseconds>{milliseconds(30000), milliseconds(1000)}));
  reporter->SendEventsBuffer();  // asked during the delay: waits it out
  EXPECT_TRUE(browser.posts.empty());

  browser.Fire(milliseconds(1000));
  browser.AnswerStatus(503);
  EXPECT_EQ(browser.Waits().back(), milliseconds(2000));
  browser.Fire(milliseconds(2000));
  browser.AnswerStatus(429, std::chrono::seconds(60));  // never sooner than the collector asks
  EXPECT_EQ(browser.Waits().back(), milliseconds(60000));
  browser.Fire(milliseconds(60000));
  browser.Answer(true);
  EXPECT_EQ(reporter->queuedCount(), 0);

  // Back online, the next failure starts from the first delay again.
  ReportLevels(*reporter, 3, 3);
  reporter->SendEventsBuffer();
  browser.Answer(false);
  EXPECT_EQ(browser.Waits().back(), milliseconds(1000));
}

TEST(BatchedAnalyticsReporter, RefusedBatchesAreHalvedDownToTheBadEventWhichIsCountedAsRejected) {
  Browser browser;
  auto reporter = Open(browser, /*send=*/true, /*batchSize=*/4);
  ReportLevels(*reporter, 1, 5);
  reporter->SendEventsBuffer();
  EXPECT_EQ(browser.Sequences(0), (std::vector<std::int64_t>{1, 2, 3, 4}));
  browser.AnswerStatus(413);
  EXPECT_EQ(browser.Sequences(0), (std::vector<std::int64_t>{1, 2}));
  browser.AnswerStatus(200);
  EXPECT_EQ(browser.Sequences(0), (std::vector<std::int64_t>{3, 4}));
  browser.AnswerStatus(422);
  EXPECT_EQ(browser.Sequences(0), (std::vector<std::int64_t>{3}));
  browser.AnswerStatus(422);  // the one the collector cannot take
  EXPECT_EQ(browser.Sequences(0), (std::vector<std::int64_t>{4}));
  EXPECT_EQ(browser.Body(0)["rejected"], 1);
  browser.AnswerStatus(200);
  // The split is over: the rest goes out in whole batches; the count was delivered and cleared.
  EXPECT_EQ(browser.Sequences(0), (std::vector<std::int64_t>{5}));
  EXPECT_EQ(browser.Body(0)["rejected"], 0);
  browser.AnswerStatus(403);  // refused for good
  EXPECT_EQ(reporter->queuedCount(), 0);
  ReportLevels(*reporter, 6, 6);
  reporter->SendEventsBuffer();
  EXPECT_EQ(browser.Body(0)["rejected"], 1);
}

TEST(BatchedAnalyticsReporter, TheQueueDropsItsOldestPastItsBoundAndEventsPastTheirAge) {
  Browser browser;
  BatchedAnalyticsSettings settings;
  settings.maxQueuedEvents = 3;
  ReportLevels(*std::make_unique<BatchedAnalyticsReporter>(std::make_unique<Backend>(browser), settings), 1, 5);
  // A week-old visit's events expire unsent.
  nlohmann::json saved = nlohmann::json::parse(browser.storage);
  ASSERT_EQ(saved["events"].size(), 3u);
  saved["events"][0]["created_at"] = 1'000;
  browser.storage = saved.dump();

  settings.send = true;
  BatchedAnalyticsReporter reporter(std::make_unique<Backend>(browser), settings);
  EXPECT_EQ(browser.Sequences(0), (std::vector<std::int64_t>{4, 5}));
  EXPECT_EQ(browser.Body(0)["dropped"], 2);
  EXPECT_EQ(browser.Body(0)["expired"], 1);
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

  EXPECT_EQ(browser.Body(0)["resets"], 1);  // events may be lost with the page

  // Damaged storage, or an older page's queue, starts again empty and says so.
  for (const char* saved : {"{not json", R"([{"id":"a","name":"level_start"}])"}) {
    Browser broken;
    broken.storage = saved;
    auto reopened = Open(broken, /*send=*/true);
    EXPECT_EQ(reopened->queuedCount(), 0) << saved;
    ReportLevels(*reopened, 1, 1);
    reopened->SendEventsBuffer();
    EXPECT_EQ(broken.Body(0)["resets"], 1) << saved;
    EXPECT_EQ(broken.Sequences(0), (std::vector<std::int64_t>{1})) << saved;
  }
}

TEST(BatchedAnalyticsReporter, AnswersAndTimersAfterThePageRunEndedAreIgnored) {
  Browser browser;
  auto reporter = Open(browser, /*send=*/true);
  ReportLevels(*reporter, 1, 1);
  reporter->SendEventsBuffer();
  reporter.reset();
  browser.Answer(true);
  browser.Fire(milliseconds(30000));
  EXPECT_EQ(nlohmann::json::parse(browser.storage)["events"].size(), 1u);  // the late answer removed nothing
}

}  // namespace
}  // namespace platform
