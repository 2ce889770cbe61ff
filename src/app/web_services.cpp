// The web build's services: on the page, analytics queued in the browser's storage and sent to the
// page's collector, navigator.vibrate and the screen as the page may read it; headless under node,
// analytics into the trace.
#include <string>

#include "app/analytics_setup.h"
#include "app/screen_report.h"
#include "app/windowed_vibrator.h"
#include "engine/core/log.h"
#include "platform/analytics/batched_analytics_reporter.h"
#include "platform/analytics/browser_analytics_backend.h"
#include "platform/browser_vibrator.h"
#include "platform/trace_analytics_reporter.h"

namespace app {

// The browser has neither the queue file nor the sending thread of the durable reporter.
bool UsesDurableAnalytics(const Options&) { return false; }

std::unique_ptr<platform::AnalyticsReporter> OpenAnalytics(const Options& options) {
  if (options.headless)
    return std::make_unique<platform::TraceAnalyticsReporter>(platform::TraceAnalyticsReporter::EventList::Forget);
  // <meta name="scrapcast-analytics-url" content="https://..."> in the page; none keeps events queued.
  std::string url = platform::BrowserAnalyticsBackend::PageSetting("analytics-url");
  platform::BatchedAnalyticsSettings settings;
  settings.send = platform::IsUsableAnalyticsUrl(url);
  if (!url.empty() && !settings.send) {
    // The URL itself is not repeated: it may carry credentials.
    engine::Log::Warning(
        "The page's analytics URL is not an http:// or https:// address; analytics events stay queued in the "
        "browser.");
  }
  return std::make_unique<platform::BatchedAnalyticsReporter>(
      std::make_unique<platform::BrowserAnalyticsBackend>(std::move(url)), settings);
}

std::unique_ptr<platform::Vibrator> OpenWindowedVibrator(engine::World&) {
  return std::make_unique<platform::BrowserVibrator>();
}

}  // namespace app

// What the page's window.scrapcastScreen() reads (exported by cmake/WebPrograms.cmake): the screen's
// JSON (see ScreenReport), "null" before the game shows anything. The text stays valid until the
// next call.
extern "C" const char* scrapcast_screen() {
  static std::string text;
  const app::ScreenReport* report = app::ScreenReport::current();
  text = report ? report->ToJson() : "null";
  return text.c_str();
}
