// The analytics reporter of a run: a durable queue, or the trace alone, as the options say.
#pragma once

#include <memory>

#include "app/command_line.h"
#include "platform/analytics_reporter.h"

namespace app {

// Whether the run keeps and sends its analytics events: a windowed run unless --analytics off; a
// headless run only when given --analytics-url or --analytics-db.
bool UsesDurableAnalytics(const Options& options);

// The durable reporter when UsesDurableAnalytics, else one that writes the events to the trace.
// It sends to --analytics-url, else the setting SCRAPCAST_ANALYTICS_URL (empty: keep events
// locally), with the key in SCRAPCAST_ANALYTICS_KEY, and queues in --analytics-db, else in
// $XDG_DATA_HOME/scrapcast (or ~/.local/share/scrapcast).
std::unique_ptr<platform::AnalyticsReporter> OpenAnalytics(const Options& options);

}  // namespace app
