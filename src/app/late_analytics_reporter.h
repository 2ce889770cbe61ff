// LateAnalyticsReporter: events held in order until the analytics queue has opened, then handed to it.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/analytics_reporter.h"

namespace app {

// Opening the durable queue reads its file, which slows the window's start beside it; the launch's
// events wait in memory instead, and reach the queue as soon as it is open. Safe to call from the
// game's thread while the queue opens on another.
class LateAnalyticsReporter final : public platform::AnalyticsReporter {
 public:
  using Opener = std::function<std::unique_ptr<platform::AnalyticsReporter>()>;

  explicit LateAnalyticsReporter(Opener open) : open_(std::move(open)) {}
  // Waits for the queue still opening, or opens it if that never began, so that no held event is
  // lost; the queue then closes.
  ~LateAnalyticsReporter() override;
  LateAnalyticsReporter(const LateAnalyticsReporter&) = delete;
  LateAnalyticsReporter& operator=(const LateAnalyticsReporter&) = delete;

  // Opens the queue on a thread of its own; once. The held events go to it there.
  void OpenAside();

  void ReportEvent(std::string_view name, const platform::AnalyticsParameters& parameters) override;
  void SendEventsBuffer() override;

 private:
  void Attach(std::unique_ptr<platform::AnalyticsReporter> reporter);

  Opener open_;
  std::future<void> opening_;
  std::mutex mutex_;  // guards the members below
  std::unique_ptr<platform::AnalyticsReporter> reporter_;
  std::vector<std::pair<std::string, platform::AnalyticsParameters>> held_;
  bool sendAsked_ = false;
};

}  // namespace app
