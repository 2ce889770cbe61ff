// AnalyticsBackend: the storage, network and timer a BatchedAnalyticsReporter runs on, all on the
// game's thread (a web page's browser storage, fetch and timeouts; fakes in tests).
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/analytics/analytics_transport.h"

namespace platform {

class AnalyticsBackend {
 public:
  virtual ~AnalyticsBackend() = default;

  // The queue as last saved, "" when nothing was.
  virtual std::string LoadQueue() = 0;
  // False when the storage refused it (full, or turned off by the player).
  virtual bool SaveQueue(const std::string& queueJson) = 0;
  // Posts a JSON batch; `done` runs later, on the game's thread, with what came of it.
  virtual void Post(const std::string& jsonBody, std::function<void(const AnalyticsPostResult&)> done) = 0;
  // Runs `action` once, on the game's thread, after `delay`.
  virtual void After(std::chrono::milliseconds delay, std::function<void()> action) = 0;
};

}  // namespace platform
