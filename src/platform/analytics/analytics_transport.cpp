// Which collector URLs the analytics transports accept, on every platform.
#include "platform/analytics/analytics_transport.h"

namespace platform {

bool IsUsableAnalyticsUrl(const std::string& url) {
  const bool http = url.rfind("http://", 0) == 0 && url.size() > 7;
  const bool https = url.rfind("https://", 0) == 0 && url.size() > 8;
  return http || https;
}

}  // namespace platform
