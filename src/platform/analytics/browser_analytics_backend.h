// BrowserAnalyticsBackend: the analytics queue in the page's localStorage, batches posted with
// emscripten_fetch, and the browser's timeouts.
#pragma once

#include <string>

#include "platform/analytics/analytics_backend.h"

namespace platform {

class BrowserAnalyticsBackend final : public AnalyticsBackend {
 public:
  // `url` takes the batches; the collector must allow the game's origin (CORS).
  explicit BrowserAnalyticsBackend(std::string url) : url_(std::move(url)) {}

  // The page's setting `name`: the content of its <meta name="scrapcast-NAME">, "" when absent.
  static std::string PageSetting(const std::string& name);

  std::string LoadQueue() override;
  bool SaveQueue(const std::string& queueJson) override;
  void Post(const std::string& jsonBody, std::function<void(const AnalyticsPostResult&)> done) override;
  void After(std::chrono::milliseconds delay, std::function<void()> action) override;

 private:
  std::string url_;
};

}  // namespace platform
