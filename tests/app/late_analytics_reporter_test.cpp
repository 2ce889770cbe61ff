// LateAnalyticsReporter: the launch's events wait for the queue and reach it in order, also at exit.
#include "app/late_analytics_reporter.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/trace_analytics_reporter.h"

namespace app {
namespace {

// Passes events to a reporter the test keeps, so that they can be read after the queue has closed.
class PassingReporter final : public platform::AnalyticsReporter {
 public:
  explicit PassingReporter(platform::TraceAnalyticsReporter& target) : target_(target) {}
  void ReportEvent(std::string_view name, const platform::AnalyticsParameters& parameters) override {
    target_.ReportEvent(name, parameters);
  }
  void SendEventsBuffer() override { target_.SendEventsBuffer(); }

 private:
  platform::TraceAnalyticsReporter& target_;
};

std::vector<std::string> Names(const platform::TraceAnalyticsReporter& reporter) {
  std::vector<std::string> names;
  for (const auto& event : reporter.events()) names.push_back(event.name);
  return names;
}

TEST(LateAnalyticsReporter, EventsReportedWhileTheQueueOpensReachItInOrderWithTheSendAskedFor) {
  if (std::thread::hardware_concurrency() <= 1) GTEST_SKIP() << "the queue opens on a thread of its own";
  platform::TraceAnalyticsReporter queue;
  std::promise<void> release;
  auto late = std::make_unique<LateAnalyticsReporter>([&] {
    release.get_future().wait();
    return std::make_unique<PassingReporter>(queue);
  });
  late->ReportEvent("level_start", {});
  late->SendEventsBuffer();
  late->OpenAside();
  late->ReportEvent("level_finish", {});  // the queue is still opening
  EXPECT_TRUE(queue.events().empty());
  release.set_value();
  late.reset();  // waits for the queue, which has every event
  EXPECT_EQ(Names(queue), (std::vector<std::string>{"level_start", "level_finish"}));
  EXPECT_EQ(queue.sendRequestCount(), 1);
}

TEST(LateAnalyticsReporter, ARunEndingBeforeTheQueueWasOpenedStillHandsItItsEvents) {
  platform::TraceAnalyticsReporter queue;
  int opened = 0;
  {
    LateAnalyticsReporter late([&] {
      ++opened;
      return std::make_unique<PassingReporter>(queue);
    });
    late.ReportEvent("level_start", {});
  }
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Names(queue), std::vector<std::string>{"level_start"});
}

}  // namespace
}  // namespace app
