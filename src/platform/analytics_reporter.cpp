// The shared analytics reporter and its process-wide default.
#include "platform/analytics_reporter.h"

#include "platform/trace_analytics_reporter.h"

namespace platform {
namespace {

AnalyticsReporter* installed = nullptr;

}  // namespace

AnalyticsReporter& AnalyticsReporter::Shared() {
  if (installed != nullptr) return *installed;
  return TraceAnalyticsReporter::ProcessDefault();
}

void AnalyticsReporter::SetShared(AnalyticsReporter* reporter) { installed = reporter; }

}  // namespace platform
