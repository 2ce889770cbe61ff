// The collector's answers sort batches into delivered, retried, split and dropped; retries back off.
#include "platform/analytics/analytics_retry_policy.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using namespace std::chrono_literals;

// Checks what becomes of a batch after the collector's answer and how long a retry waits. The
// first test runs pairs of HTTP status and batch size through ClassifyAnswer. The second replaces
// the random jitter with a fixed fraction, so that the delays can be compared exactly.
TEST(ClassifyAnswer, SortsEachAnswerByWhetherTryingAgainCanHelp) {
  struct Case {
    long status;
    // The size decides refusals such as 413: a batch of 50 can be split to find the bad event,
    // while a single event can only be dropped.
    int batchSize;
    AnalyticsVerdict verdict;
  };
  const Case cases[] = {
      {200, 50, AnalyticsVerdict::Delivered}, {204, 1, AnalyticsVerdict::Delivered}, {0, 50, AnalyticsVerdict::Retry},
      {408, 50, AnalyticsVerdict::Retry},     {429, 50, AnalyticsVerdict::Retry},    {500, 50, AnalyticsVerdict::Retry},
      {503, 1, AnalyticsVerdict::Retry},      {302, 50, AnalyticsVerdict::Retry},    {413, 50, AnalyticsVerdict::Split},
      {400, 2, AnalyticsVerdict::Split},      {422, 50, AnalyticsVerdict::Split},    {413, 1, AnalyticsVerdict::Drop},
      {400, 1, AnalyticsVerdict::Drop},       {401, 50, AnalyticsVerdict::Drop},     {404, 50, AnalyticsVerdict::Drop},
  };
  for (const Case& c : cases) {
    AnalyticsPostResult result;
    result.status = c.status;
    EXPECT_EQ(ClassifyAnswer(result, c.batchSize), c.verdict) << c.status << " for " << c.batchSize;
  }
}

TEST(AnalyticsBackoff, DoublesUpToItsCeilingWithFullJitterAndNeverUndercutsRetryAfter) {
  double fraction = 1.0;
  AnalyticsBackoff backoff(1000ms, 300'000ms, [&] { return fraction; });
  std::vector<long> delays;
  // The ninth delay is 1000 * 2^8 = 256000 ms; the tenth would be 512000 and is held at the
  // ceiling of 300000.
  for (int i = 0; i < 11; ++i) delays.push_back(backoff.NextDelay(0s).count());
  EXPECT_EQ(delays, (std::vector<long>{1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000, 300000, 300000}));

  backoff.Reset();
  fraction = 0.25;
  EXPECT_EQ(backoff.NextDelay(0s), 250ms);
  EXPECT_EQ(backoff.NextDelay(0s), 500ms);
  // With a fraction of 0 the jitter adds no wait, so the 7 s come from Retry-After alone.
  fraction = 0.0;
  EXPECT_EQ(backoff.NextDelay(7s), 7000ms);
  EXPECT_EQ(backoff.NextDelay(3600s), 300'000ms);  // a Retry-After past the ceiling is capped
}

}  // namespace
}  // namespace platform
