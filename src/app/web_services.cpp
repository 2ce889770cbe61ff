// The web build's services: analytics into the trace, and navigator.vibrate on the page.
#include "app/analytics_setup.h"
#include "app/windowed_vibrator.h"
#include "platform/browser_vibrator.h"
#include "platform/trace_analytics_reporter.h"

namespace app {

// The browser has neither the queue file nor the sending thread of the durable reporter.
bool UsesDurableAnalytics(const Options&) { return false; }

std::unique_ptr<platform::AnalyticsReporter> OpenAnalytics(const Options&) {
  return std::make_unique<platform::TraceAnalyticsReporter>();
}

std::unique_ptr<platform::Vibrator> OpenWindowedVibrator(engine::World&) {
  return std::make_unique<platform::BrowserVibrator>();
}

}  // namespace app
