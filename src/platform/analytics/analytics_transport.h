// AnalyticsTransport: carries one batch at a time to the collector and lets its owner sleep until
// the answer, a deadline or a wake-up, whichever comes first.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace platform {

struct AnalyticsEndpoint {
  std::string url;     // http:// or https://; TLS peers are always verified
  std::string apiKey;  // sent in the `apiKeyHeader` header when set; never logged or stored
  std::string apiKeyHeader = "X-Api-Key";
  std::chrono::milliseconds timeout{10000};  // a whole request, connection included
};

struct AnalyticsPostResult {
  long status = 0;                     // the HTTP status, 0 when no answer came
  std::chrono::seconds retryAfter{0};  // the answer's Retry-After, 0 when it had none
  std::string error;                   // why no 2xx came; never holds the URL or the key
  bool delivered() const { return status >= 200 && status < 300; }
};

// Whether a transport will use the URL: http:// or https:// with something after it, nothing else.
bool IsUsableAnalyticsUrl(const std::string& url);

// Begin, Wait and Cancel belong to the one thread that sends; Wake may come from any thread.
class AnalyticsTransport {
 public:
  using Clock = std::chrono::steady_clock;
  virtual ~AnalyticsTransport() = default;

  // Whether this transport can send at all (an endpoint is set and usable).
  virtual bool canSend() const = 0;
  // Starts posting `jsonBody`; one request at a time.
  virtual void Begin(std::string jsonBody) = 0;
  // Sleeps until the request in flight is answered (its result), `deadline` passes or Wake is
  // called (none). A Wake that came before the call makes it return at once.
  virtual std::optional<AnalyticsPostResult> Wait(Clock::time_point deadline) = 0;
  // Abandons the request in flight, if any.
  virtual void Cancel() = 0;
  virtual void Wake() = 0;
};

}  // namespace platform
