// The batched analytics reporter: a saved queue, one request in flight, retries that back off.
#include "platform/analytics/batched_analytics_reporter.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace platform {
namespace {

using Json = engine::TraceFields;

std::mt19937_64 SeedFromEntropy() {
  std::random_device entropy;
  std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
  return std::mt19937_64(seed);
}

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string Dump(const Json& json) { return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

}  // namespace

BatchedAnalyticsReporter::BatchedAnalyticsReporter(std::unique_ptr<AnalyticsBackend> backend,
                                                   BatchedAnalyticsSettings settings)
    : backend_(std::move(backend)),
      settings_(settings),
      idSource_(SeedFromEntropy()),
      retryDelay_(settings.firstRetryDelay),
      self_(std::make_shared<BatchedAnalyticsReporter*>(this)) {
  settings_.batchSize = std::max(settings_.batchSize, 1);
  Load();
  if (!settings_.send) return;
  SendNext();  // events left over from earlier visits go out at once
  Later(settings_.sendInterval, &BatchedAnalyticsReporter::ScheduledSend);
}

BatchedAnalyticsReporter::~BatchedAnalyticsReporter() { *self_ = nullptr; }

void BatchedAnalyticsReporter::ReportEvent(std::string_view name, const AnalyticsParameters& parameters) {
  Json parametersObject = parameters.ToJson();
  queue_.push_back({NewEventId(), std::string(name), Dump(parametersObject), NowMs()});
  Save();
  engine::Trace::Emit("analytics", {{"name", name}, {"params", std::move(parametersObject)}});
}

void BatchedAnalyticsReporter::SendEventsBuffer() {
  if (settings_.send && !waitingToRetry_) SendNext();
}

void BatchedAnalyticsReporter::Load() {
  const std::string saved = backend_->LoadQueue();
  if (saved.empty()) return;
  const Json list = Json::parse(saved, nullptr, /*allow_exceptions=*/false);
  if (!list.is_array()) {
    engine::Log::Warning("The saved analytics queue is unreadable and starts again empty; its events are lost.");
    return;
  }
  for (const Json& event : list) {
    if (!event.is_object() || !event.value("id", Json()).is_string() || !event.value("name", Json()).is_string())
      continue;
    queue_.push_back({event["id"], event["name"], Dump(event.value("params", Json::object())),
                      event.value("created_ms", std::int64_t{0})});
  }
}

void BatchedAnalyticsReporter::Save() {
  Json list = Json::array();
  for (const Event& event : queue_) {
    list.push_back({{"id", event.id},
                    {"name", event.name},
                    {"params", Json::parse(event.parametersJson, nullptr, false)},
                    {"created_ms", event.createdMs}});
  }
  const bool saved = backend_->SaveQueue(Dump(list));
  if (!saved && !inMemory_) {
    engine::Log::Warning(
        "The browser's storage refused the analytics queue, so unsent events last only while the page is "
        "open; allow this site to store data to keep them.");
  }
  inMemory_ = !saved;
}

void BatchedAnalyticsReporter::SendNext() {
  if (inFlight_ || queue_.empty()) return;
  const std::size_t count = std::min(queue_.size(), static_cast<std::size_t>(settings_.batchSize));
  Json events = Json::array();
  for (std::size_t i = 0; i < count; ++i) {
    const Event& event = queue_[i];
    Json parameters = Json::parse(event.parametersJson, nullptr, false);
    if (!parameters.is_object()) parameters = Json::object();
    events.push_back(
        {{"id", event.id}, {"name", event.name}, {"params", std::move(parameters)}, {"created_ms", event.createdMs}});
  }
  inFlight_ = true;
  std::weak_ptr<BatchedAnalyticsReporter*> alive = self_;
  backend_->Post(Dump(Json{{"events", std::move(events)}}), [alive, count](const AnalyticsPostResult& result) {
    if (auto self = alive.lock(); self && *self) (*self)->Sent(result, count);
  });
}

void BatchedAnalyticsReporter::Sent(const AnalyticsPostResult& result, std::size_t count) {
  inFlight_ = false;
  if (!result.delivered()) {
    // Only the first failure is worth a line; the rest are retried quietly.
    if (!failedBefore_) {
      engine::Log::Warning("Analytics events could not be sent (" + result.error +
                           "); they stay queued and are retried later. Check the analytics endpoint setting.");
    }
    failedBefore_ = true;
    waitingToRetry_ = true;
    Later(retryDelay_, &BatchedAnalyticsReporter::RetrySend);
    retryDelay_ = std::min(retryDelay_ * 2, settings_.maxRetryDelay);
    return;
  }
  // Reports only ever append, so the batch is still the front of the queue.
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(std::min(count, queue_.size())));
  Save();
  retryDelay_ = settings_.firstRetryDelay;
  SendNext();
}

void BatchedAnalyticsReporter::Later(std::chrono::milliseconds delay, void (BatchedAnalyticsReporter::*action)()) {
  std::weak_ptr<BatchedAnalyticsReporter*> alive = self_;
  backend_->After(delay, [alive, action] {
    if (auto self = alive.lock(); self && *self) ((*self)->*action)();
  });
}

void BatchedAnalyticsReporter::ScheduledSend() {
  if (!waitingToRetry_) SendNext();
  Later(settings_.sendInterval, &BatchedAnalyticsReporter::ScheduledSend);
}

void BatchedAnalyticsReporter::RetrySend() {
  waitingToRetry_ = false;
  SendNext();
}

std::string BatchedAnalyticsReporter::NewEventId() {
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(idSource_()),
                static_cast<unsigned long long>(idSource_()));
  return text;
}

}  // namespace platform
