// AnalyticsSender: posts one JSON batch of analytics events to the endpoint over HTTP(S).
#pragma once

#include <atomic>
#include <chrono>
#include <string>

namespace platform {

struct AnalyticsEndpoint {
  std::string url;     // http:// or https://; TLS peers are always verified
  std::string apiKey;  // sent in the `apiKeyHeader` header when set; never logged or stored
  std::string apiKeyHeader = "X-Api-Key";
  std::chrono::milliseconds timeout{10000};  // a whole request, connection included
};

struct AnalyticsPostResult {
  bool delivered = false;  // the endpoint answered 2xx
  long status = 0;         // the HTTP status, 0 when no answer came
  std::string error;       // why it was not delivered; never holds the URL or the key
};

// One sender per sending thread; Post blocks that thread, never the game.
class AnalyticsSender {
 public:
  explicit AnalyticsSender(AnalyticsEndpoint endpoint);

  // Whether the URL is one this sender will use (http:// or https://, nothing else).
  static bool IsUsableUrl(const std::string& url);

  AnalyticsPostResult Post(const std::string& jsonBody);
  // Makes a running or later Post give up within a tenth of a second; callable from any thread.
  void Abort() { aborted_ = true; }

 private:
  AnalyticsEndpoint endpoint_;
  std::atomic<bool> aborted_ = false;
};

}  // namespace platform
