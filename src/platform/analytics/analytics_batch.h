// The JSON body of one batch of analytics events, as docs/analytics.md describes it.
#pragma once

#include <string>
#include <vector>

#include "platform/analytics/analytics_event.h"

namespace platform {

std::string AnalyticsBatchBody(const std::string& installId, std::int64_t sentAtMs, const AnalyticsCounters& counters,
                               const std::vector<AnalyticsEvent>& events);

}  // namespace platform
