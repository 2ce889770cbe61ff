// The durable analytics reporter: queueing on the game thread, batch sending on its own thread.
#include "platform/durable_analytics_reporter.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace platform {
namespace {

std::mt19937_64 SeedFromEntropy() {
  std::random_device entropy;
  std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
  return std::mt19937_64(seed);
}

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// {"events":[{"id","name","params","created_ms"}...]}, parameters in their reported order.
std::string BatchBody(const std::vector<QueuedAnalyticsEvent>& events) {
  engine::TraceFields list = engine::TraceFields::array();
  for (const QueuedAnalyticsEvent& event : events) {
    engine::TraceFields parameters = engine::TraceFields::parse(event.parameters, nullptr, /*allow_exceptions=*/false);
    if (!parameters.is_object()) parameters = engine::TraceFields::object();
    list.push_back(
        {{"id", event.id}, {"name", event.name}, {"params", std::move(parameters)}, {"created_ms", event.createdMs}});
  }
  return engine::TraceFields{{"events", std::move(list)}}.dump(-1, ' ', false,
                                                               nlohmann::json::error_handler_t::replace);
}

}  // namespace

DurableAnalyticsReporter::DurableAnalyticsReporter(DurableAnalyticsSettings settings)
    : settings_(std::move(settings)), queue_(settings_.queuePath), idSource_(SeedFromEntropy()) {
  settings_.batchSize = std::max(settings_.batchSize, 1);
  LogProblems();
  const std::string& url = settings_.endpoint.url;
  if (url.empty()) return;
  if (!AnalyticsSender::IsUsableUrl(url)) {
    // The URL itself is not repeated: it may carry credentials.
    engine::Log::Warning(
        "The analytics endpoint setting is not an http:// or https:// URL; analytics events stay in the "
        "local queue. Set it to the collector's http(s) address.");
    return;
  }
  sender_ = std::make_unique<AnalyticsSender>(settings_.endpoint);
  sendRequested_ = true;  // events left over from earlier runs go out at once
  sendingThread_ = std::thread([this] { SendLoop(); });
}

DurableAnalyticsReporter::~DurableAnalyticsReporter() {
  if (!sendingThread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  sender_->Abort();
  wake_.notify_all();
  sendingThread_.join();
}

void DurableAnalyticsReporter::ReportEvent(std::string_view name, const AnalyticsParameters& parameters) {
  engine::TraceFields parametersObject = parameters.ToJson();
  const std::string parametersJson = parametersObject.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  queue_.Push({NewEventId(), std::string(name), parametersJson, NowMs()});
  engine::Trace::Emit("analytics", {{"name", name}, {"params", std::move(parametersObject)}});
  LogProblems();
}

void DurableAnalyticsReporter::SendEventsBuffer() {
  LogProblems();
  if (!sendingThread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    sendRequested_ = true;
  }
  wake_.notify_all();
}

int DurableAnalyticsReporter::deliveredBatchCount() {
  std::lock_guard lock(mutex_);
  return deliveredBatches_;
}

int DurableAnalyticsReporter::failedSendCount() {
  std::lock_guard lock(mutex_);
  return failedSends_;
}

void DurableAnalyticsReporter::SendLoop() {
  using Clock = std::chrono::steady_clock;
  Clock::time_point retryAt = Clock::now();  // no send before this, however often one is asked for
  Clock::duration retryDelay = settings_.firstRetryDelay;
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // A pending request goes out as soon as any retry delay has passed; otherwise the next
    // scheduled send, or an earlier request, starts one.
    const bool requested = sendRequested_;
    const Clock::time_point deadline = requested ? retryAt : std::max(Clock::now() + settings_.sendInterval, retryAt);
    wake_.wait_until(lock, deadline, [&] { return stopping_ || sendRequested_ != requested; });
    if (stopping_) break;
    if (Clock::now() < deadline) continue;  // asked to send: the deadline moves up
    sendRequested_ = false;
    lock.unlock();
    const bool sentAll = SendQueued();
    lock.lock();
    if (sentAll) {
      retryDelay = settings_.firstRetryDelay;
      retryAt = Clock::now();
    } else {
      retryAt = Clock::now() + retryDelay;
      retryDelay = std::min<Clock::duration>(retryDelay * 2, settings_.maxRetryDelay);
      sendRequested_ = true;  // try again once the delay has passed
    }
  }
}

bool DurableAnalyticsReporter::SendQueued() {
  for (;;) {
    const std::vector<QueuedAnalyticsEvent> batch = queue_.Oldest(settings_.batchSize);
    if (batch.empty()) return true;
    const AnalyticsPostResult result = sender_->Post(BatchBody(batch));
    std::lock_guard lock(mutex_);
    if (!result.delivered) {
      // Only the first failure of a run is worth a line; the rest are retried quietly.
      if (++failedSends_ == 1) {
        sendProblem_ = "Analytics events could not be sent (" + result.error +
                       "); they stay queued and are retried later. Check the analytics endpoint setting.";
      }
      return false;
    }
    // Counted and removed under the lock, so a reader that sees the count also sees the removal.
    ++deliveredBatches_;
    std::vector<std::string> ids;
    ids.reserve(batch.size());
    for (const QueuedAnalyticsEvent& event : batch) ids.push_back(event.id);
    queue_.Remove(ids);
    if (stopping_) return true;
  }
}

std::string DurableAnalyticsReporter::NewEventId() {
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(idSource_()),
                static_cast<unsigned long long>(idSource_()));
  return text;
}

void DurableAnalyticsReporter::LogProblems() {
  const std::string problem = queue_.TakeProblem();
  if (!problem.empty()) engine::Log::Warning(problem);
  std::string sendProblem;
  {
    std::lock_guard lock(mutex_);
    sendProblem = std::exchange(sendProblem_, std::string());
  }
  if (!sendProblem.empty()) engine::Log::Warning(sendProblem);
}

}  // namespace platform
