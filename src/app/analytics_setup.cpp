// A run's analytics: where the queue lives and where it is sent, from the command line and the environment.
#include "app/analytics_setup.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/analytics/durable_analytics_reporter.h"
#include "platform/trace_analytics_reporter.h"

namespace app {
namespace {

std::string EnvironmentOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Empty when there is no home to keep it in; the reporter then keeps events in memory and says so.
std::string QueuePath() {
  std::filesystem::path folder;
  if (const std::string data = EnvironmentOrEmpty("XDG_DATA_HOME"); !data.empty()) {
    folder = std::filesystem::path(data) / "scrapcast";
  } else if (const std::string home = EnvironmentOrEmpty("HOME"); !home.empty()) {
    folder = std::filesystem::path(home) / ".local" / "share" / "scrapcast";
  } else {
    return "";
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return (folder / "analytics.sqlite").string();
}

}  // namespace

bool UsesDurableAnalytics(const Options& options) {
  if (options.analyticsOff) return false;
  return !options.headless || !options.analyticsUrl.empty() || !options.analyticsDb.empty();
}

std::unique_ptr<platform::AnalyticsReporter> OpenAnalytics(const Options& options) {
  if (!UsesDurableAnalytics(options))
    return std::make_unique<platform::TraceAnalyticsReporter>(platform::TraceAnalyticsReporter::EventList::Forget);
  platform::DurableAnalyticsSettings settings;
  settings.queuePath = options.analyticsDb.empty() ? QueuePath() : options.analyticsDb;
  settings.endpoint.url =
      options.analyticsUrl.empty() ? EnvironmentOrEmpty("SCRAPCAST_ANALYTICS_URL") : options.analyticsUrl;
  settings.endpoint.apiKey = EnvironmentOrEmpty("SCRAPCAST_ANALYTICS_KEY");
  return std::make_unique<platform::DurableAnalyticsReporter>(std::move(settings));
}

}  // namespace app
