// LateAnalyticsReporter: a held list in front of a queue that opens on another thread.
#include "app/late_analytics_reporter.h"

namespace app {

// Holds events and a send request under one lock until Attach installs the opened reporter; later
// calls go straight to it. Attach runs on the thread OpenAside starts, or in the destructor if
// OpenAside was never called.
LateAnalyticsReporter::~LateAnalyticsReporter() {
  if (opening_.valid()) {
    opening_.wait();
  } else {
    Attach(open_());
  }
}

void LateAnalyticsReporter::OpenAside() {
  if (opening_.valid()) return;
  opening_ = std::async(std::launch::async, [this] { Attach(open_()); });
}

void LateAnalyticsReporter::Attach(std::unique_ptr<platform::AnalyticsReporter> reporter) {
  if (reporter == nullptr) reporter = std::make_unique<platform::NullAnalyticsReporter>();
  // Taken only after the slow opening. Held events go first under the same lock, so a concurrent
  // ReportEvent cannot overtake them.
  const std::lock_guard lock(mutex_);
  for (const auto& [name, parameters] : held_) reporter->ReportEvent(name, parameters);
  held_.clear();
  if (sendAsked_) reporter->SendEventsBuffer();
  reporter_ = std::move(reporter);
}

void LateAnalyticsReporter::ReportEvent(std::string_view name, const platform::AnalyticsParameters& parameters) {
  const std::lock_guard lock(mutex_);
  if (reporter_) {
    reporter_->ReportEvent(name, parameters);
  } else {
    held_.emplace_back(std::string(name), parameters);
  }
}

void LateAnalyticsReporter::SendEventsBuffer() {
  const std::lock_guard lock(mutex_);
  if (reporter_) {
    reporter_->SendEventsBuffer();
  } else {
    sendAsked_ = true;
  }
}

}  // namespace app
