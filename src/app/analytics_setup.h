// The analytics reporter of a windowed run: a durable queue in the player's data folder.
#pragma once

#include <memory>

#include "platform/analytics/durable_analytics_reporter.h"

namespace app {

// Reads the settings SCRAPCAST_ANALYTICS_URL (empty: keep events locally) and
// SCRAPCAST_ANALYTICS_KEY from the environment, and queues in $XDG_DATA_HOME/scrapcast (or
// ~/.local/share/scrapcast).
std::unique_ptr<platform::DurableAnalyticsReporter> OpenWindowedAnalytics();

}  // namespace app
