// The durable reporter queues events in a file, sends them in batches and keeps them until a 2xx.
#include "platform/durable_analytics_reporter.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "analytics_loopback_server.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "platform/trace_analytics_reporter.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The level goes in as text, the time and progress as integers, so a payload built here covers
// both kinds. The level also tells events apart where a test checks their order.
AnalyticsParameters LevelFinish(int level) {
  AnalyticsParameters parameters;
  parameters.Add("level", std::to_string(level));
  parameters.Add("result", "win");
  parameters.Add("time", 59);
  parameters.Add("progress", 66);
  return parameters;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class DurableAnalyticsReporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name keep tests that run side by side out of each other's files.
    // Leftovers of an earlier process with the same id are cleared before the folder is made.
    folder_ = fs::temp_directory_path() / ("scrapcast-analytics-" + std::to_string(getpid()) + "-" + test->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path queueFile() const { return folder_ / "analytics.sqlite"; }

  // Scheduled sends and retries are far apart or close together as each test needs.
  DurableAnalyticsSettings Settings(const std::string& url = "") const {
    DurableAnalyticsSettings settings;
    settings.queuePath = queueFile().string();
    settings.endpoint.url = url;
    // Longer than the 10 s for which the loopback server holds an answer, so a held request ends
    // through the server and not through the client's timeout.
    settings.endpoint.timeout = 20s;
    // Far beyond the length of a test, so a send seen here comes from SendEventsBuffer, from
    // opening a queue that already has events, or from a retry.
    settings.sendInterval = 1h;
    // Short enough for several retries to fit into the 10 s that WaitUntil allows.
    settings.firstRetryDelay = 20ms;
    settings.maxRetryDelay = 40ms;
    return settings;
  }

  fs::path folder_;
};

TEST_F(DurableAnalyticsReporterTest, WritesTheSameTraceAsTheTraceReporter) {
  engine::TraceCapture trace;
  TraceAnalyticsReporter plain;
  DurableAnalyticsReporter durable(Settings());
  plain.ReportEvent("level_finish", LevelFinish(3));
  durable.ReportEvent("level_finish", LevelFinish(3));

  const auto events = trace.OfKind("analytics");
  ASSERT_EQ(events.size(), 2u);
  // Both reporters write to the one capture: index 0 is the plain reporter's event, index 1 the
  // durable one's.
  EXPECT_EQ(events[1].fields.dump(), events[0].fields.dump());
}

TEST_F(DurableAnalyticsReporterTest, WithoutAUsableEndpointEventsStayInTheFileAcrossARestart) {
  for (const std::string url : {"", "ftp://127.0.0.1/events", "file:///tmp/events"}) {
    SCOPED_TRACE(url);
    // Each URL starts from an empty queue; with the file left in place the counts would grow from
    // 2 to 4 to 6.
    fs::remove(queueFile());
    {
      DurableAnalyticsReporter reporter(Settings(url));
      EXPECT_FALSE(reporter.sending());
      reporter.ReportEvent("level_start", {});
      // With nowhere to send, this request must not drop the first event: both are still expected
      // below.
      reporter.SendEventsBuffer();
      reporter.ReportEvent("level_finish", LevelFinish(1));
      EXPECT_EQ(reporter.queuedCount(), 2);
    }
    DurableAnalyticsReporter reopened(Settings());
    EXPECT_EQ(reopened.queuedCount(), 2);
    // Shows that the count of 2 was read back from the file and not from a fallback queue in
    // memory.
    EXPECT_FALSE(reopened.queueInMemory());
  }
}

TEST_F(DurableAnalyticsReporterTest, EventsSurviveARestartAndAreSentAfterItInOrder) {
  {
    DurableAnalyticsReporter offline(Settings());
    AnalyticsParameters start;
    // An integer here, while LevelFinish gives the level as text: both kinds must come back
    // unchanged, as 7 and "7".
    start.Add("level", 7);
    offline.ReportEvent("level_start", start);
    offline.ReportEvent("level_finish", LevelFinish(7));
  }
  AnalyticsLoopbackServer server;
  // Nothing in this test calls SendEventsBuffer and the send interval is an hour, so opening a
  // file with queued events has to start the send by itself.
  DurableAnalyticsReporter online(Settings(server.url()));

  ASSERT_TRUE(WaitUntil([&] { return online.queuedCount() == 0; }));
  const auto events = server.deliveredEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "level_start");
  EXPECT_EQ(events[0]["params"].dump(), R"({"level":7})");
  EXPECT_EQ(events[1]["name"], "level_finish");
  EXPECT_EQ(events[1]["params"].dump(), R"({"level":"7","result":"win","time":59,"progress":66})");
  std::set<std::string> ids;
  for (const auto& event : events) {
    const std::string id = event["id"];
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    ids.insert(id);
    // A count of seconds since the Unix epoch would be about a thousand times too small to pass.
    EXPECT_GT(event["created_ms"].get<std::int64_t>(), 1'600'000'000'000);
  }
  EXPECT_EQ(ids.size(), 2u);
}

TEST_F(DurableAnalyticsReporterTest, SendsInBatchesAndDeletesEachOnlyAfterA2xxAnswer) {
  // A second connection to the file sees what is stored while each request waits for its answer.
  DurableAnalyticsReporter observer(Settings());
  for (int level = 1; level <= 120; ++level) observer.ReportEvent("level_finish", LevelFinish(level));
  // The hook runs on a server thread, so the list needs a lock. Both are declared before the
  // server and are therefore destroyed after it, when no request can reach them any more.
  std::mutex seenMutex;
  std::vector<int> storedDuringRequest;
  AnalyticsLoopbackServer server;
  server.OnRequest([&] {
    std::lock_guard lock(seenMutex);
    storedDuringRequest.push_back(observer.queuedCount());
  });
  DurableAnalyticsReporter reporter(Settings(server.url()));

  ASSERT_TRUE(WaitUntil([&] { return reporter.queuedCount() == 0; }));
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  // 120 events go out as 50, 50 and 20.
  EXPECT_EQ(requests[0].body["events"].size(), 50u);
  EXPECT_EQ(requests[1].body["events"].size(), 50u);
  EXPECT_EQ(requests[2].body["events"].size(), 20u);
  {
    std::lock_guard lock(seenMutex);
    // The count is taken inside each request: 120 at the first, 120 - 50 = 70 at the second, 70 -
    // 50 = 20 at the third. A batch is thus still stored while its own answer is awaited, and gone
    // before the next request arrives.
    EXPECT_EQ(storedDuringRequest, (std::vector<int>{120, 70, 20}));
  }
  const auto events = server.deliveredEvents();
  ASSERT_EQ(events.size(), 120u);
  EXPECT_EQ(events.front()["params"]["level"], "1");
  EXPECT_EQ(events.back()["params"]["level"], "120");
  EXPECT_EQ(reporter.deliveredBatchCount(), 3);
  EXPECT_EQ(observer.queuedCount(), 0);
}

TEST_F(DurableAnalyticsReporterTest, AFailedAnswerKeepsTheBatchAndALaterTrySendsIt) {
  // A redirect counts as a failure just like a client or server error.
  for (const int failure : {500, 404, 302}) {
    SCOPED_TRACE(failure);
    fs::remove(queueFile());
    engine::LogCapture log;
    AnalyticsLoopbackServer server;
    server.AnswerWith({failure, failure, 200});
    {
      DurableAnalyticsReporter offline(Settings());
      offline.ReportEvent("level_start", {});
      offline.ReportEvent("level_finish", LevelFinish(1));
    }
    DurableAnalyticsReporter reporter(Settings(server.url()));
    reporter.SendEventsBuffer();  // asking again while a send is due adds no extra try

    ASSERT_TRUE(WaitUntil([&] { return reporter.queuedCount() == 0; }));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].body["events"].size(), 2u);
    // The whole body is compared, event ids included, so a retry repeats the same events in the
    // same order under the same ids.
    EXPECT_EQ(requests[0].body, requests[2].body);
    EXPECT_EQ(server.deliveredEvents().size(), 2u);
    EXPECT_EQ(reporter.failedSendCount(), 2);
    // The first failure is logged once, on this thread, at its next report or send.
    reporter.SendEventsBuffer();
    reporter.ReportEvent("level_start", {});
    const std::string line = "Analytics events could not be sent (the endpoint answered HTTP " +
                             std::to_string(failure) +
                             "); they stay queued and are retried later. Check the analytics endpoint setting.";
    // Two failed tries and two later calls still give a single line.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{line});
  }
}

TEST_F(DurableAnalyticsReporterTest, AnUnreachableEndpointKeepsEventsQueued) {
  std::string deadUrl;
  {
    // Binding and then closing a server yields a well-formed URL on a port where it no longer
    // listens.
    AnalyticsLoopbackServer closed;
    deadUrl = closed.url();
  }
  DurableAnalyticsReporter reporter(Settings(deadUrl));
  reporter.ReportEvent("level_start", {});
  reporter.SendEventsBuffer();
  // A second failure proves that the reporter tried again by itself, as SendEventsBuffer was
  // called only once.
  ASSERT_TRUE(WaitUntil([&] { return reporter.failedSendCount() >= 2; }));
  EXPECT_EQ(reporter.queuedCount(), 1);
  EXPECT_EQ(reporter.deliveredBatchCount(), 0);
}

TEST_F(DurableAnalyticsReporterTest, QuotesAndSqlKeywordsAreStoredAndSentVerbatim) {
  // The name, key and value each contain quotes that would end a string literal if they were
  // pasted into SQL or JSON text. They come through intact only when handled as data.
  const std::string name = R"(level'); DROP TABLE analytics_events; --)";
  const std::string key = R"("key" with 'quotes')";
  const std::string value = "Robert\"); DELETE FROM analytics_events WHERE 1=1; -- \\ \xc3\xbc\n";
  {
    DurableAnalyticsReporter offline(Settings());
    AnalyticsParameters parameters;
    parameters.Add(key, value);
    parameters.Add("' OR 1=1 --", 5);
    offline.ReportEvent(name, parameters);
    // A plain event after the hostile-looking one shows that the table and the order of the queue
    // survived it.
    offline.ReportEvent("level_start", {});
  }
  AnalyticsLoopbackServer server;
  DurableAnalyticsReporter online(Settings(server.url()));

  ASSERT_TRUE(WaitUntil([&] { return online.queuedCount() == 0; }));
  const auto events = server.deliveredEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], name);
  ASSERT_EQ(events[0]["params"].size(), 2u);
  // The first key in the object is the first one added, so the order of the parameters held as
  // well.
  EXPECT_EQ(events[0]["params"].begin().key(), key);
  EXPECT_EQ(events[0]["params"][key], value);
  EXPECT_EQ(events[0]["params"]["' OR 1=1 --"], 5);
  EXPECT_EQ(events[1]["name"], "level_start");
}

TEST_F(DurableAnalyticsReporterTest, ReportingDoesNotWaitWhileTheServerIsSlow) {
  AnalyticsLoopbackServer server;
  server.HoldAnswers();
  DurableAnalyticsReporter reporter(Settings(server.url()));
  reporter.ReportEvent("level_start", {});
  reporter.SendEventsBuffer();
  ASSERT_TRUE(server.WaitForRequests(1));

  // The first request is still unanswered while these run on this thread.
  for (int level = 1; level <= 5; ++level) {
    reporter.ReportEvent("level_finish", LevelFinish(level));
    reporter.SendEventsBuffer();
  }
  // The event in the unanswered request still counts as queued: 1 + 5 = 6.
  EXPECT_EQ(reporter.queuedCount(), 6);
  // Five more calls to SendEventsBuffer opened no second request beside the one in flight.
  EXPECT_EQ(server.requests().size(), 1u);
  server.ReleaseAnswers();

  // True only if the held request had not run into its 10 s limit, which means that the loop above
  // finished while the server was still silent.
  EXPECT_TRUE(server.releasedInTime());
  ASSERT_TRUE(WaitUntil([&] { return reporter.queuedCount() == 0; }));
  EXPECT_EQ(server.deliveredEvents().size(), 6u);
  // The first batch was fixed when it was sent; events reported later went into later requests.
  EXPECT_EQ(server.requests()[0].body["events"].size(), 1u);
}

TEST_F(DurableAnalyticsReporterTest, ShutdownDoesNotWaitForASlowServerAndKeepsUnsentEvents) {
  AnalyticsLoopbackServer server;
  server.HoldAnswers();
  {
    DurableAnalyticsReporter reporter(Settings(server.url()));
    reporter.ReportEvent("level_start", {});
    reporter.SendEventsBuffer();
    ASSERT_TRUE(server.WaitForRequests(1));
  }
  // The reporter is gone while the server still holds its answer.
  DurableAnalyticsReporter reopened(Settings());
  // The event was sent but not answered, so it must still be in the file for the next start.
  EXPECT_EQ(reopened.queuedCount(), 1);
  server.ReleaseAnswers();
  // Had the destructor waited for the answer, the hold would have run out after 10 s and this
  // would be false.
  EXPECT_TRUE(server.releasedInTime());
}

TEST_F(DurableAnalyticsReporterTest, AnUnusableQueueFileFallsBackToMemoryWithOneLogLine) {
  const std::string garbage(4096, '\x5a');
  struct Case {
    const char* what;
    fs::path path;
  };
  for (const Case& file : {Case{"not a database", folder_ / "garbage.sqlite"},
                           Case{"missing folder", folder_ / "missing" / "analytics.sqlite"}, Case{"a folder", folder_},
                           Case{"no path", fs::path()}}) {
    SCOPED_TRACE(file.what);
    // Only this case puts a file in place; the others fail because of the path itself.
    if (std::string(file.what) == "not a database") std::ofstream(file.path, std::ios::binary) << garbage;
    engine::LogCapture log;
    AnalyticsLoopbackServer server;
    // Nothing can be acknowledged while answers are held, so the count of 2 below does not depend
    // on how fast the sender is.
    server.HoldAnswers();
    DurableAnalyticsSettings settings = Settings(server.url());
    settings.queuePath = file.path.string();
    DurableAnalyticsReporter reporter(settings);
    reporter.ReportEvent("level_start", {});
    reporter.ReportEvent("level_finish", LevelFinish(1));

    EXPECT_TRUE(reporter.queueInMemory());
    EXPECT_EQ(reporter.queuedCount(), 2);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("in memory only"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(file.path.string()), std::string::npos) << log.Lines()[0];

    server.ReleaseAnswers();
    reporter.SendEventsBuffer();
    // Events held in memory are still delivered; what the fallback loses is their survival across
    // a restart.
    ASSERT_TRUE(WaitUntil([&] { return reporter.queuedCount() == 0; }));
    EXPECT_EQ(server.deliveredEvents().size(), 2u);
    if (std::string(file.what) == "not a database") {
      // The fallback must leave a file it cannot use byte for byte as it was, since it may belong
      // to something else.
      EXPECT_EQ(ReadBytes(file.path), garbage);
    }
  }
}

TEST_F(DurableAnalyticsReporterTest, TheApiKeyIsSentAsAHeaderAndNeverStoredOrLogged) {
  const std::string key = "sk-live-0123456789abcdef";
  engine::LogCapture log;
  AnalyticsLoopbackServer server;
  // The failed first answer takes the test through the error path and a retry, where a key could
  // slip into a log line or the file.
  server.AnswerWith({500, 200});
  {
    DurableAnalyticsSettings settings = Settings(server.url());
    settings.endpoint.apiKey = key;
    DurableAnalyticsReporter reporter(settings);
    reporter.ReportEvent("level_start", {});
    reporter.SendEventsBuffer();
    ASSERT_TRUE(server.WaitForRequests(1));
    reporter.ReportEvent("level_finish", LevelFinish(1));
    ASSERT_TRUE(WaitUntil([&] { return reporter.queuedCount() == 0; }));
  }
  for (const auto& request : server.requests()) EXPECT_EQ(request.apiKey, key);
  // The reporter is closed by now. Each file in the folder is searched, not just the queue file,
  // so any side files that SQLite left behind are covered too.
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_EQ(ReadBytes(entry.path()).find(key), std::string::npos) << entry.path();
  }
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

}  // namespace
}  // namespace platform
