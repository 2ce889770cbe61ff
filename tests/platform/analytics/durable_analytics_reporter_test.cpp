// The durable reporter delivers every event once and in order through the collector's faults,
// keeps them across restarts, bounds and heals its queue, and never makes the game wait.
#include "platform/analytics/durable_analytics_reporter.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "platform/analytics/queue_file_probe.h"
#include "platform/trace_analytics_reporter.h"
#include "support/analytics_collector.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::AnalyticsCollector;
using test_support::WaitUntil;
using Json = AnalyticsCollector::Json;

// Adds the level as text and the time and progress as numbers, so a comparison of the dumped
// parameters also shows a value that changed type on its way through the queue.
AnalyticsParameters LevelFinish(int level) {
  AnalyticsParameters parameters;
  parameters.Add("level", std::to_string(level));
  parameters.Add("result", "win");
  parameters.Add("time", 59);
  parameters.Add("progress", 66);
  return parameters;
}

// Reports "tick" {"n": first...} and asks for a send after each, as the game does.
void ReportTicks(DurableAnalyticsReporter& reporter, int first, int count, const std::string& name = "tick") {
  for (int n = first; n < first + count; ++n) {
    AnalyticsParameters parameters;
    parameters.Add("n", n);
    // Only the first event takes `name`; the rest stay "tick". ReportTicks(r, 37, 84, "poison")
    // therefore makes one "poison" with n = 37 and 83 ticks with n = 38 to 120.
    reporter.ReportEvent(n == first ? name : "tick", parameters);
    reporter.SendEventsBuffer();
  }
}

// The events' "n" parameters and whether their sequence numbers climb by one each.
std::vector<int> Ticks(const std::vector<Json>& events) {
  // Keeps the order it is given and leaves repeats in, so comparing the result with Range checks
  // loss, order and repetition at once. Every event passed in must carry an integer "n".
  std::vector<int> ticks;
  for (const Json& event : events) ticks.push_back(event["params"]["n"].get<int>());
  return ticks;
}

// Both ends are included: Range(51, 150) holds 100 numbers. A `last` below `first` gives an empty
// vector.
std::vector<int> Range(int first, int last) {
  std::vector<int> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(n);
  return numbers;
}

// Compares neighbours only, so a list of no events or one event passes. Callers check the size or
// the ticks first, which is what makes this check mean something.
void ExpectConsecutiveSequences(const std::vector<Json>& events) {
  for (std::size_t i = 1; i < events.size(); ++i) {
    EXPECT_EQ(events[i]["seq"].get<std::int64_t>(), events[i - 1]["seq"].get<std::int64_t>() + 1) << i;
  }
}

// Binary mode keeps the bytes exactly as they are on disk. A file that cannot be opened reads as
// an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Gives each test a folder of its own for the queue file, named after the process and the test, so
// test processes running side by side do not share a queue. TearDown runs after the test body has
// ended, when the reporters local to it are already destroyed.
class DurableAnalyticsReporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->name());
    // The names of parameterized tests contain slashes, which would turn the folder name into a
    // nested path.
    std::ranges::replace(name, '/', '-');
    folder_ = fs::temp_directory_path() / ("scrapcast-analytics-" + std::to_string(getpid()) + "-" + name);
    // A folder left by a run that ended early could have the same name, and its queued events
    // would mix with this test's.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path queueFile() const { return folder_ / "analytics.sqlite"; }

  // No scheduled sends; retries 200, 400, 800 ms... (no jitter), so timings can be checked.
  DurableAnalyticsSettings Settings(const std::string& url = "") const {
    // With the default empty URL the reporter is offline: it queues events and sends nothing.
    // Tests use that to fill the file first, then open the same file with a collector's URL.
    DurableAnalyticsSettings settings;
    settings.queuePath = queueFile().string();
    settings.endpoint.url = url;
    // Short, so that a scripted Hang costs a test 300 ms; tests that need a request to stay open
    // raise it to 10 s.
    settings.endpoint.timeout = 300ms;
    // No test lasts an hour, so sends must come from something else: SendEventsBuffer, as
    // ReportTicks calls it, a retry, or events found in the queue at the start.
    settings.sendInterval = 1h;
    settings.firstRetryDelay = 200ms;
    settings.maxRetryDelay = 800ms;
    settings.retryJitter = [] { return 1.0; };
    return settings;
  }

  fs::path folder_;
};

// Both reporters write to one capture, the plain one first, so events[0] is the model and
// events[1] the durable one's. Comparing the dumps covers names, values and types together.
TEST_F(DurableAnalyticsReporterTest, WritesTheSameTraceAsTheTraceReporter) {
  engine::TraceCapture trace;
  TraceAnalyticsReporter plain;
  DurableAnalyticsReporter durable(Settings());
  plain.ReportEvent("level_finish", LevelFinish(3));
  durable.ReportEvent("level_finish", LevelFinish(3));

  const auto events = trace.OfKind("analytics");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].fields.dump(), events[0].fields.dump());
}

TEST_F(DurableAnalyticsReporterTest, EventsKeptAcrossARestartGoOutFirstWithTheirStamps) {
  // Lower bound for every created_at below, taken before the first event exists.
  const std::int64_t before =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  {
    // The block closes this reporter before the next one opens the same file, which makes the
    // second a restart rather than two reporters sharing a queue.
    DurableAnalyticsReporter offline(Settings());
    EXPECT_FALSE(offline.sending());
    AnalyticsParameters start;
    start.Add("level", 7);
    offline.ReportEvent("level_start", start);
    offline.ReportEvent("level_finish", LevelFinish(7));
  }
  AnalyticsCollector collector;
  DurableAnalyticsReporter online(Settings(collector.url()));
  online.ReportEvent("level_start", {});
  online.SendEventsBuffer();

  ASSERT_TRUE(WaitUntil([&] { return online.queuedCount() == 0; }));
  const auto events = collector.uniqueEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["name"], "level_start");
  // The comparison is on the dumped text: the number 7 here must stay distinct from the text "7"
  // in the next event, and the parameters must keep the order in which they were added.
  EXPECT_EQ(events[0]["params"].dump(), R"({"level":7})");
  EXPECT_EQ(events[1]["params"].dump(), R"({"level":"7","result":"win","time":59,"progress":66})");
  EXPECT_EQ(events[2]["name"], "level_start");
  ExpectConsecutiveSequences(events);
  // A new queue file numbers from 1, and the numbering goes on after the restart: the two kept
  // events have 1 and 2, the new one 3. The session, in contrast, belongs to one reporter's life,
  // so it changes between the second and the third event.
  EXPECT_EQ(events[0]["seq"], 1);
  EXPECT_EQ(events[0]["session"], events[1]["session"]);
  EXPECT_NE(events[1]["session"], events[2]["session"]);
  std::set<std::string> ids;
  for (const auto& event : events) {
    const std::string id = event["id"];
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    ids.insert(id);
    EXPECT_GE(event["created_at"].get<std::int64_t>(), before);
  }
  EXPECT_EQ(ids.size(), 3u);
  const auto requests = collector.requests();
  const std::string install = requests.front().body["install_id"];
  EXPECT_EQ(install.size(), 32u);
  // The install id outlives the reporter, so it is the same in every request, unlike the session,
  // which is stamped on the events.
  for (const auto& request : requests) {
    EXPECT_EQ(request.body["install_id"], install);
    EXPECT_GE(request.body["sent_at"].get<std::int64_t>(), events[0]["created_at"].get<std::int64_t>());
  }
}

TEST_F(DurableAnalyticsReporterTest, AWallClockSetBackMidRunLeavesTheStampsGrowing) {
  constexpr std::int64_t kStartMs = 1'704'067'200'000;
  // Both clocks are captured by reference, so they are declared before the reporter and outlive
  // it. Being atomic, they can be read on another thread while the test moves them.
  std::atomic<std::int64_t> wall = kStartMs;
  std::atomic<std::int64_t> steady = 0;
  AnalyticsCollector collector;
  DurableAnalyticsSettings settings = Settings(collector.url());
  settings.wallClockMs = [&wall] { return wall.load(); };
  settings.steadyClockMs = [&steady] { return steady.load(); };
  DurableAnalyticsReporter reporter(settings);
  ReportTicks(reporter, 1, 1);
  // One second passes while the wall clock falls back an hour. The second event must be stamped
  // kStartMs + 1000, the first wall reading plus the steady time since, and not kStartMs -
  // 3,599,000 or anything else below the first stamp.
  steady += 1'000;
  wall -= 3'600'000;
  ReportTicks(reporter, 2, 1);
  ASSERT_TRUE(WaitUntil([&] { return reporter.queuedCount() == 0; }));
  const auto events = collector.uniqueEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["created_at"], kStartMs);
  EXPECT_EQ(events[1]["created_at"], kStartMs + 1'000);
  EXPECT_EQ(collector.requests().back().body["sent_at"], kStartMs + 1'000);
}

TEST_F(DurableAnalyticsReporterTest, EveryEventArrivesOnceInOrderThroughTheCollectorsFaults) {
  using Reply = AnalyticsCollector::Reply;
  // An empty list of replies stands for a collector that is down altogether, not for one that
  // answers well.
  struct Fault {
    const char* what;
    std::vector<Reply> replies;
  };
  const std::vector<Fault> faults = {
      {"server errors", {AnalyticsCollector::Status(500), AnalyticsCollector::Status(503)}},
      {"too many requests", {AnalyticsCollector::Status(429, 1)}},
      {"hangs past the time-out", {AnalyticsCollector::Hang(), AnalyticsCollector::Hang()}},
      {"connection resets after the body", {AnalyticsCollector::Reset(), AnalyticsCollector::Reset()}},
      {"down and back", {}},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.what);
    // Begins each fault with an empty queue, so numbering and ticks start afresh. The reporter of
    // the previous round is already destroyed at the end of its loop body.
    fs::remove(queueFile());
    AnalyticsCollector collector;
    collector.Script(fault.replies);
    const bool down = fault.replies.empty();
    if (down) collector.GoDown();
    DurableAnalyticsReporter reporter(Settings(collector.url()));
    ReportTicks(reporter, 1, 60);
    if (down) {
      // Waiting for two failed sends makes sure that the outage was met and a retry failed as well
      // before the collector returns.
      ASSERT_TRUE(WaitUntil([&] { return reporter.failedSendCount() >= 2; }));
      collector.ComeBack();
    }
    ReportTicks(reporter, 61, 60);

    ASSERT_TRUE(WaitUntil([&] { return reporter.queuedCount() == 0; }));
    // After a reset or a time-out the reporter cannot know whether the batch was taken, so it
    // sends it again. Repeats are thus expected at the collector, and the check is on the events
    // with repeats left out.
    const auto events = collector.uniqueEvents();
    EXPECT_EQ(Ticks(events), Range(1, 120));
    ExpectConsecutiveSequences(events);
    // Shows that the fault was really met; without it, a script that was not played would let the
    // case pass.
    EXPECT_GE(reporter.failedSendCount(), 1);
    // A batch holds at most 50 events, so the 120 ticks need three requests or more.
    for (const auto& request : collector.requests()) EXPECT_LE(request.body["events"].size(), 50u);
  }
}

TEST_F(DurableAnalyticsReporterTest, RetriesBackOffExponentiallyAndHonourRetryAfter) {
  AnalyticsCollector collector;
  collector.Script({AnalyticsCollector::Status(503), AnalyticsCollector::Status(500),
                    AnalyticsCollector::Status(429, 1), AnalyticsCollector::Status(503)});
  DurableAnalyticsReporter reporter(Settings(collector.url()));
  ReportTicks(reporter, 1, 1);

  // Four gaps need five arrivals: the four scripted failures and the request that follows them.
  ASSERT_TRUE(collector.WaitForRequests(5, 10s));
  const auto requests = collector.requests();
  // 200 ms, doubled, then the 1 s the collector asked for, then the next doubling (800 ms).
  const std::vector<double> expectedMs = {200, 400, 1000, 800};
  // Gap i runs from the arrival of request i to that of the next, and may be off by a fifth: 160
  // to 240 ms for the first, 800 to 1200 ms for the one set by Retry-After. The last, 800 ms, is
  // also the cap in Settings.
  for (std::size_t i = 0; i < expectedMs.size(); ++i) {
    const double gapMs =
        std::chrono::duration<double, std::milli>(requests[i + 1].arrived - requests[i].arrived).count();
    EXPECT_NEAR(gapMs, expectedMs[i], expectedMs[i] * 0.2) << "retry " << i + 1;
  }
  ASSERT_TRUE(WaitUntil([&] { return reporter.queuedCount() == 0; }));
}

TEST_F(DurableAnalyticsReporterTest, APoisonEventIsDroppedAloneAndCountedAsRejected) {
  AnalyticsCollector collector;
  collector.RefuseEventsNamed("poison");
  {
    // Queued offline, so that all 120 events are there before the first send and the poison,
    // number 37, lies in the middle of a batch with good events on both sides.
    DurableAnalyticsReporter offline(Settings());
    ReportTicks(offline, 1, 36);
    ReportTicks(offline, 37, 84, "poison");
  }
  DurableAnalyticsReporter reporter(Settings(collector.url()));

  ASSERT_TRUE(WaitUntil([&] { return reporter.queuedCount() == 0; }));
  // Everything but 37 must arrive: refusing a batch may cost the one bad event, not its
  // neighbours.
  std::vector<int> expected = Range(1, 120);
  std::erase(expected, 37);
  EXPECT_EQ(Ticks(collector.uniqueEvents()), expected);
  std::int64_t rejected = 0;
  for (const auto& request : collector.requests()) {
    // Counts only the requests that were accepted, since a count carried by a refused or failed
    // request may be sent again and would be added twice.
    if (request.status == 200) rejected += request.body["rejected"].get<std::int64_t>();
  }
  EXPECT_EQ(rejected, 1);
}

TEST_F(DurableAnalyticsReporterTest, BatchesTooLargeForTheCollectorAreSplitUntilTheyPass) {
  AnalyticsCollector collector;
  // Far below the 50 events a batch may hold, so the queue of 120 cannot pass without splitting;
  // at 8 a time it takes at least 15 accepted requests.
  collector.RefuseBatchesLargerThan(8);
  {
    DurableAnalyticsReporter offline(Settings());
    ReportTicks(offline, 1, 120);
  }
  DurableAnalyticsReporter reporter(Settings(collector.url()));

  ASSERT_TRUE(WaitUntil([&] { return reporter.queuedCount() == 0; }));
  const auto events = collector.uniqueEvents();
  EXPECT_EQ(Ticks(events), Range(1, 120));
  ExpectConsecutiveSequences(events);
  for (const auto& request : collector.requests()) {
    // Larger requests are expected on the way to a size that passes, so the limit is checked on
    // accepted ones alone.
    if (request.status == 200) {
      EXPECT_LE(request.body["events"].size(), 8u);
    }
  }
}

TEST_F(DurableAnalyticsReporterTest, AFullQueueDropsTheOldestAndTheCountSurvivesARestart) {
  DurableAnalyticsSettings settings = Settings();
  // 150 ticks against a limit of 100 push out the 50 oldest, 1 to 50, and leave 51 to 150.
  settings.maxQueuedEvents = 100;
  {
    DurableAnalyticsReporter offline(settings);
    ReportTicks(offline, 1, 150);
    ASSERT_TRUE(WaitUntil([&] { return offline.queuedCount() == 100; }));
  }
  // Reads the file itself once the reporter is closed: the limit must hold on disk and not just in
  // the reporter's own count.
  EXPECT_EQ(QueryQueueFile(queueFile().string(), "SELECT COUNT(*) FROM analytics_events"), "100");
  AnalyticsCollector collector;
  settings.endpoint.url = collector.url();
  DurableAnalyticsReporter reporter(settings);

  ASSERT_TRUE(WaitUntil([&] { return reporter.queuedCount() == 0; }));
  const auto events = collector.uniqueEvents();
  EXPECT_EQ(Ticks(events), Range(51, 150));
  ExpectConsecutiveSequences(events);
  const auto requests = collector.requests();
  // The 100 events left make two full batches of 50. The first carries the 50 dropped and the
  // second 0, so a loss is told once and not with every batch.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].body["dropped"], 50);
  EXPECT_EQ(requests[1].body["dropped"], 0);
}

TEST_F(DurableAnalyticsReporterTest, EventsPastTheirAgeExpireUnsentAndAreCounted) {
  DurableAnalyticsSettings settings = Settings();
  settings.maxEventAge = 100ms;
  {
    DurableAnalyticsReporter offline(settings);
    ReportTicks(offline, 1, 3);
  }
  // Twice the allowed age, so ticks 1 to 3 are past it when the next reporter opens the file.
  std::this_thread::sleep_for(200ms);
  AnalyticsCollector collector;
  settings.endpoint.url = collector.url();
  DurableAnalyticsReporter reporter(settings);
  // Tick 4 is fresh and gives the reporter something to send; its request also brings the count of
  // the three that expired.
  ReportTicks(reporter, 4, 1);

  ASSERT_TRUE(WaitUntil([&] { return reporter.queuedCount() == 0; }));
  EXPECT_EQ(Ticks(collector.uniqueEvents()), std::vector<int>{4});
  EXPECT_EQ(collector.requests().front().body["expired"], 3);
}

TEST_F(DurableAnalyticsReporterTest, ADamagedQueueFileIsSetAsideAndANewQueueBegins) {
  const std::string garbage(4096, '\x5a');
  struct Damage {
    // Names the case in the trace and also selects, further down, how the file is damaged.
    const char* what;
    bool setAside;  // an empty file holds nothing worth keeping
  };
  // Files that pass SQLite's own check but that the queue cannot have written.
  const std::string foreignTables =
      "CREATE TABLE analytics_events (seq INTEGER, id TEXT NOT NULL UNIQUE, session TEXT NOT NULL DEFAULT '',"
      " name TEXT NOT NULL, params TEXT NOT NULL, created_ms INTEGER NOT NULL, in_flight INTEGER NOT NULL DEFAULT 5);"
      "CREATE TABLE analytics_state (key TEXT PRIMARY KEY, value NOT NULL);"
      "INSERT INTO analytics_events (id, name, params, created_ms) VALUES ('a', 'level_start', '{}', 1);";
  // The tables have the layout the queue uses, but next_seq is the largest signed 64-bit number,
  // so counting on from it would overflow.
  const std::string hugeSequence =
      "CREATE TABLE analytics_events (seq INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, session TEXT NOT NULL "
      "DEFAULT '', name TEXT NOT NULL, params TEXT NOT NULL, created_ms INTEGER NOT NULL, in_flight INTEGER NOT NULL "
      "DEFAULT 0); CREATE TABLE analytics_state (key TEXT PRIMARY KEY, value NOT NULL);"
      "INSERT INTO analytics_state VALUES ('next_seq', 9223372036854775807);";
  for (const Damage damage : {Damage{"garbage", true}, Damage{"truncated", true}, Damage{"empty", false},
                              Damage{"foreign tables", true}, Damage{"huge sequence", true}}) {
    SCOPED_TRACE(damage.what);
    // Clears the whole folder, not just the queue file: a ".broken" copy left by the previous case
    // would otherwise spoil the check that an empty file is not set aside.
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove(entry.path());
    const std::string what = damage.what;
    if (what == "foreign tables" || what == "huge sequence") {
      sqlite3* database = nullptr;
      ASSERT_EQ(sqlite3_open(queueFile().c_str(), &database), SQLITE_OK);
      EXPECT_EQ(sqlite3_exec(database, (what == "foreign tables" ? foreignTables : hugeSequence).c_str(), nullptr,
                             nullptr, nullptr),
                SQLITE_OK);
      sqlite3_close(database);
    } else if (what == "truncated") {
      {
        // 400 events make a file with enough content that cutting it in half takes away stored
        // data.
        DurableAnalyticsReporter offline(Settings());
        ReportTicks(offline, 1, 400);
      }
      fs::resize_file(queueFile(), fs::file_size(queueFile()) / 2);
    } else {
      std::ofstream(queueFile(), std::ios::binary) << (what == "garbage" ? garbage : "");
    }
    // Taken before the reporter opens the file, to compare later with the copy set aside, which
    // must hold the damaged bytes unchanged.
    const std::string damagedBytes = ReadBytes(queueFile());
    engine::LogCapture log;
    AnalyticsCollector collector;
    {
      DurableAnalyticsReporter reporter(Settings(collector.url()));
      // A damaged file must not push the queue into memory: a new file takes its place at the same
      // path.
      EXPECT_FALSE(reporter.queueInMemory());
      ReportTicks(reporter, 1, 2);
      ASSERT_TRUE(WaitUntil([&] { return reporter.queuedCount() == 0; }));
    }
    EXPECT_EQ(Ticks(collector.uniqueEvents()), Range(1, 2));
    // Every case counts as one reset, the empty file too, although that one leaves no ".broken"
    // copy.
    EXPECT_EQ(collector.requests().front().body["resets"], 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(queueFile().string()), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(fs::exists(queueFile().string() + ".broken"), damage.setAside);
    if (damage.setAside) {
      EXPECT_EQ(ReadBytes(queueFile().string() + ".broken"), damagedBytes);
    }
    // Checked after the block has closed the reporter, on the new file that replaced the damaged
    // one.
    EXPECT_EQ(IntegrityOf(queueFile().string()), "ok");
  }
}

TEST_F(DurableAnalyticsReporterTest, WithoutAUsableQueueFileEventsAreKeptInMemoryAndSent) {
  // A plain file in the place of a folder: no path below it can be created, whatever the
  // permissions.
  std::ofstream(folder_ / "a-file") << "not a folder";
  struct Case {
    const char* what;
    fs::path path;
    // A path that cannot be used counts as a reset; having no path at all loses nothing and counts
    // as none.
    int resets;
  };
  for (const Case& file :
       {Case{"folder is a file", folder_ / "a-file" / "analytics.sqlite", 1},
        Case{"missing folder", folder_ / "missing" / "analytics.sqlite", 1}, Case{"no path", fs::path(), 0}}) {
    SCOPED_TRACE(file.what);
    engine::LogCapture log;
    AnalyticsCollector collector;
    DurableAnalyticsSettings settings = Settings(collector.url());
    settings.queuePath = file.path.string();
    DurableAnalyticsReporter reporter(settings);
    EXPECT_TRUE(reporter.queueInMemory());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("in memory"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(file.path.string()), std::string::npos) << log.Lines()[0];

    ReportTicks(reporter, 1, 2);
    ASSERT_TRUE(WaitUntil([&] { return reporter.queuedCount() == 0; }));
    EXPECT_EQ(Ticks(collector.uniqueEvents()), Range(1, 2));
    EXPECT_EQ(collector.requests().front().body["resets"], file.resets);
  }
}

// While alive, files of this process can grow to `bytes` and no further: writes past it fail as on a
// full disk (with 0, every write does).
class FileSizeCap {
 public:
  explicit FileSizeCap(std::uintmax_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error the queue can handle, so this comes before the limit is lowered.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit capped = saved_;
    // Lowers only the soft limit. The hard one stays as it was, which lets the destructor raise
    // the soft limit again without privileges.
    capped.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &capped);
  }
  ~FileSizeCap() {
    // The reverse order of the constructor: the limit is lifted while the signal is still ignored,
    // so no write in between can end the process.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  // A copy would restore the limit a second time, perhaps while another cap is meant to hold.
  FileSizeCap(const FileSizeCap&) = delete;
  FileSizeCap& operator=(const FileSizeCap&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

// Gives the ticks stored in the file as text such as "1,2,3", in sequence order. It reads the file
// and not the reporter, so events kept only in memory do not show.
std::string QueuedTicks(const fs::path& file) {
  return QueryQueueFile(file.string(),
                        "SELECT group_concat(n) FROM (SELECT json_extract(params, '$.n') AS n FROM analytics_events "
                        "ORDER BY seq)");
}

TEST_F(DurableAnalyticsReporterTest, AFullDiskKeepsEventsInMemoryUntilTheFileHasRoomAgain) {
  DurableAnalyticsSettings settings = Settings();  // nothing is sent: every event stays queued
  settings.fileRetryInterval = 100ms;
  engine::LogCapture log;
  {
    DurableAnalyticsReporter reporter(settings);
    ReportTicks(reporter, 1, 3);
    // The first three must be on disk before the cap begins, so that the test covers a working
    // file that stops taking writes.
    ASSERT_TRUE(WaitUntil([&] { return QueuedTicks(queueFile()) == "1,2,3"; }));
    {
      // Ticks 4 to 6 meet the failing write and move the queue to memory; 7 and 8 are reported
      // when it is already there. With the three from before, the reporter counts 8.
      const FileSizeCap full(0);
      ReportTicks(reporter, 4, 3);
      ASSERT_TRUE(WaitUntil([&] { return reporter.queueInMemory(); }));
      ReportTicks(reporter, 7, 2);
      std::this_thread::sleep_for(350ms);  // a few retries, each failing
      EXPECT_TRUE(reporter.queueInMemory());
      EXPECT_EQ(reporter.queuedCount(), 8);
      // Still one line after several failed retries: the change of state is logged, not each
      // attempt.
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_NE(log.Lines()[0].find(queueFile().string()), std::string::npos) << log.Lines()[0];
      EXPECT_NE(log.Lines()[0].find("kept in memory"), std::string::npos) << log.Lines()[0];
    }
    // The cap ended with the block above, so the next retry, at most about 100 ms away, can write
    // the file again.
    ASSERT_TRUE(WaitUntil([&] { return !reporter.queueInMemory(); }));
    ReportTicks(reporter, 9, 2);
  }
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_NE(log.Lines()[1].find("can be written again"), std::string::npos) << log.Lines()[1];
  // Ticks from before, during and after the full disk stand in the file once each and in order, so
  // moving back from memory neither repeats nor reorders them.
  EXPECT_EQ(QueuedTicks(queueFile()), "1,2,3,4,5,6,7,8,9,10");
  EXPECT_EQ(QueryQueueFile(queueFile().string(), "SELECT value FROM analytics_state WHERE key = 'resets'"), "1");
  EXPECT_EQ(IntegrityOf(queueFile().string()), "ok");
}

// Runs `scenario` in a child process, as nobody when the tests run as root (whom no permission
// binds), and gives what it returns: empty when all went as expected. Call before any thread starts.
std::string RunUnprivileged(const fs::path& folder, const std::function<std::string()>& scenario) {
  constexpr uid_t kNobody = 65534;
  int answer[2];
  if (pipe(answer) != 0) return "no pipe";
  // The child gives up root and must own the folder, or it could not change the folder's
  // permissions in the scenario.
  if (geteuid() == 0 && chown(folder.c_str(), kNobody, kNobody) != 0) return "cannot give the folder to nobody";
  const pid_t child = fork();
  // A failed gtest check in the child would not reach the parent's results, so the scenario
  // returns its problem as text, which goes through the pipe.
  if (child == 0) {
    close(answer[0]);
    // The group is changed first: once the user is no longer root, the process may not change its
    // group.
    std::string problem =
        geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0) ? "cannot become nobody" : scenario();
    if (write(answer[1], problem.data(), problem.size()) < 0) _exit(2);
    // Leaves without the exit handlers and static destructors that the child inherited from the
    // test program.
    _exit(problem.empty() ? 0 : 1);
  }
  // While the parent holds a write end of its own, the read loop below would never see the end of
  // the pipe.
  close(answer[1]);
  std::string problem;
  char buffer[256];
  // Reads to the end before waiting for the child; the other way round, a message larger than the
  // pipe could leave both waiting.
  for (ssize_t got; (got = read(answer[0], buffer, sizeof buffer)) > 0;) problem.append(buffer, got);
  close(answer[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child that died on a signal wrote nothing, which would look like success; its status tells
  // the two apart.
  if (problem.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) problem = "the scenario crashed";
  return problem;
}

TEST_F(DurableAnalyticsReporterTest, AReadOnlyFolderKeepsEventsInMemoryUntilItIsWritable) {
  const fs::path folder = folder_;
  DurableAnalyticsSettings settings = Settings();
  settings.fileRetryInterval = 100ms;
  const std::string problem = RunUnprivileged(folder, [&]() -> std::string {
    // Without write permission the folder can be listed and entered, but SQLite cannot create the
    // queue file in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    // Made inside the child, because threads started before the fork would not exist here.
    AnalyticsCollector collector;
    settings.endpoint.url = collector.url();
    engine::LogCapture log;
    DurableAnalyticsReporter reporter(settings);
    if (!reporter.queueInMemory()) return "the queue found a file in a read-only folder";
    ReportTicks(reporter, 1, 2);
    if (!WaitUntil([&] { return reporter.queuedCount() == 0; })) return "events kept in memory were not sent";
    fs::permissions(folder, fs::perms::owner_all);
    // Needs no new report: the retry every 100 ms has to find the writable folder by itself.
    if (!WaitUntil([&] { return !reporter.queueInMemory(); })) return "the writable folder was not tried again";
    ReportTicks(reporter, 3, 1);
    if (!WaitUntil([&] { return reporter.queuedCount() == 0; })) return "the event after the move was not sent";
    if (Ticks(collector.uniqueEvents()) != Range(1, 3)) return "the collector did not get ticks 1 to 3 once each";
    if (log.Lines().size() != 2 || log.Lines()[0].find("kept in memory") == std::string::npos ||
        log.Lines()[1].find("can be written again") == std::string::npos)
      return "the log lines were not the two expected";
    return {};
  });
  EXPECT_EQ(problem, "");
}

TEST_F(DurableAnalyticsReporterTest, ReportsArePersistedAtOnceWhileARequestHangs) {
  AnalyticsCollector collector;
  collector.Script({AnalyticsCollector::Hang()});
  DurableAnalyticsSettings settings = Settings(collector.url());
  // Keeps the first request open well beyond the one second allowed below, so the writes cannot
  // have waited for it to end.
  settings.endpoint.timeout = 10s;
  DurableAnalyticsReporter reporter(settings);
  ReportTicks(reporter, 1, 1);
  ASSERT_TRUE(collector.WaitForRequests(1));

  ReportTicks(reporter, 2, 5);
  // Another connection sees them in the file while the first request is still unanswered.
  EXPECT_TRUE(WaitUntil(
      [&] { return QueryQueueFile(queueFile().string(), "SELECT COUNT(*) FROM analytics_events") == "6"; }, 1s));
  // Six rows are tick 1, which stays in the file until it is answered, and ticks 2 to 6. The
  // single request shows that the hanging one was not yet given up or followed by another.
  EXPECT_EQ(collector.requests().size(), 1u);
}

TEST_F(DurableAnalyticsReporterTest, ShutdownMakesALastSendAndWaitsNoMoreThanASecondForIt) {
  AnalyticsCollector collector;
  {
    DurableAnalyticsReporter reporter(Settings(collector.url()));
    ReportTicks(reporter, 1, 1);
  }
  EXPECT_EQ(Ticks(collector.uniqueEvents()), Range(1, 1));

  // Scripted after the first reporter has delivered tick 1, so the hang falls on tick 2.
  collector.Script({AnalyticsCollector::Hang()});
  DurableAnalyticsSettings settings = Settings(collector.url());
  settings.endpoint.timeout = 10s;
  const auto start = std::chrono::steady_clock::now();
  {
    DurableAnalyticsReporter reporter(settings);
    ReportTicks(reporter, 2, 1);
    // The count includes the request for tick 1. Waiting for the second makes sure shutdown begins
    // while a request is hanging.
    ASSERT_TRUE(collector.WaitForRequests(2));
  }
  // Covers the whole life of the second reporter: one second of waiting plus half a second of
  // slack, far below the 10 s time-out.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
  const std::string hungId = collector.requests()[1].body["events"][0]["id"];

  DurableAnalyticsReporter next(Settings(collector.url()));
  ASSERT_TRUE(WaitUntil([&] { return next.queuedCount() == 0; }));
  const auto events = collector.uniqueEvents();
  EXPECT_EQ(Ticks(events), Range(1, 2));
  // The event cut off by shutdown goes out again under its first id, which is what lets the
  // collector recognise a repeat.
  EXPECT_EQ(events.back()["id"], hungId);
}

TEST_F(DurableAnalyticsReporterTest, QuotesAndSqlKeywordsAreStoredAndSentVerbatim) {
  const std::string name = R"(level'); DROP TABLE analytics_events; --)";
  const std::string key = R"("key" with 'quotes')";
  // Besides quotes and SQL, it holds a backslash, a two-byte UTF-8 letter and a line break, which
  // must also survive being written as JSON and read back.
  const std::string value = "Robert\"); DELETE FROM analytics_events WHERE 1=1; -- \\ \xc3\xbc\n";
  {
    DurableAnalyticsReporter offline(Settings());
    AnalyticsParameters parameters;
    parameters.Add(key, value);
    parameters.Add("' OR 1=1 --", 5);
    offline.ReportEvent(name, parameters);
    // A plain event after the hostile one: its arrival shows that the table is still there and
    // still takes rows.
    offline.ReportEvent("level_start", {});
  }
  AnalyticsCollector collector;
  DurableAnalyticsReporter online(Settings(collector.url()));

  ASSERT_TRUE(WaitUntil([&] { return online.queuedCount() == 0; }));
  const auto events = collector.uniqueEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], name);
  ASSERT_EQ(events[0]["params"].size(), 2u);
  EXPECT_EQ(events[0]["params"].begin().key(), key);
  EXPECT_EQ(events[0]["params"][key], value);
  EXPECT_EQ(events[0]["params"]["' OR 1=1 --"], 5);
  EXPECT_EQ(events[1]["name"], "level_start");
}

TEST_F(DurableAnalyticsReporterTest, TheApiKeyIsSentAsAHeaderAndNeverStoredOrLogged) {
  const std::string key = "sk-live-0123456789abcdef";
  engine::LogCapture log;
  AnalyticsCollector collector;
  // A failed first send makes the reporter log something and send again, so the key is looked for
  // in the log and in the retry as well.
  collector.Script({AnalyticsCollector::Status(500)});
  {
    DurableAnalyticsSettings settings = Settings(collector.url());
    settings.endpoint.apiKey = key;
    DurableAnalyticsReporter reporter(settings);
    ReportTicks(reporter, 1, 1);
    ASSERT_TRUE(collector.WaitForRequests(1));
    ReportTicks(reporter, 2, 1);
    ASSERT_TRUE(WaitUntil([&] { return reporter.queuedCount() == 0; }));
  }
  for (const auto& request : collector.requests()) EXPECT_EQ(request.apiKey, key);
  // Looks through every file in the folder and not just the queue file, since SQLite can keep data
  // in files beside it.
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_EQ(ReadBytes(entry.path()).find(key), std::string::npos) << entry.path();
  }
  // With an empty log the loop below would check nothing.
  EXPECT_FALSE(log.Lines().empty());  // the failed send was reported
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

}  // namespace
}  // namespace platform
