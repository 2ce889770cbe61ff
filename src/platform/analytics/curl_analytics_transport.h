// CurlAnalyticsTransport: posts analytics batches over HTTP(S) with libcurl, on one reused handle.
#pragma once

#include <string>

#include "platform/analytics/analytics_transport.h"

namespace platform {

struct CurlLibrary;

// One easy handle, so the connection to the collector is kept between batches, driven through a
// multi handle so that Wait can sleep on the socket and on Wake at once. TLS peers and host
// names are verified; redirects are not followed, so the key only reaches the configured host.
class CurlAnalyticsTransport final : public AnalyticsTransport {
 public:
  explicit CurlAnalyticsTransport(AnalyticsEndpoint endpoint);
  ~CurlAnalyticsTransport() override;
  CurlAnalyticsTransport(const CurlAnalyticsTransport&) = delete;
  CurlAnalyticsTransport& operator=(const CurlAnalyticsTransport&) = delete;

  bool canSend() const override { return easy_ != nullptr && multi_ != nullptr; }
  // Why it cannot send when libcurl itself is missing; else empty.
  const std::string& problem() const { return problem_; }
  void Begin(std::string jsonBody) override;
  std::optional<AnalyticsPostResult> Wait(Clock::time_point deadline) override;
  void Cancel() override;
  void Wake() override;

 private:
  std::optional<AnalyticsPostResult> Finished();

  AnalyticsEndpoint endpoint_;
  const CurlLibrary* curl_ = nullptr;  // loaded on first use; none when missing
  std::string problem_;
  void* easy_ = nullptr;     // CURL*
  void* multi_ = nullptr;    // CURLM*
  void* headers_ = nullptr;  // curl_slist*
  std::string body_;
  bool inFlight_ = false;
};

}  // namespace platform
