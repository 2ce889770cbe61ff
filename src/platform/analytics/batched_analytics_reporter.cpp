// The batched analytics reporter: a saved queue, one request in flight, retries that back off.
#include "platform/analytics/batched_analytics_reporter.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "platform/analytics/analytics_batch.h"
#include "platform/analytics/saved_analytics_queue.h"

namespace platform {
namespace {

// Events are stamped, appended to a store, saved through the backend and posted one batch at a
// time. SendNext moves a batch into inFlight_ and posts it; Sent settles it by verdict, then
// either calls SendNext again, so the queue drains batch after batch, or arms a retry timer. A
// non-empty inFlight_ is what marks a request as outstanding, while waitingToRetry_ holds off the
// interval timer and SendEventsBuffer during a backoff delay. The store's counters travel with
// each batch and are subtracted only once that batch is delivered.
AnalyticsCounters Negated(const AnalyticsCounters& counters) {
  return {-counters.dropped, -counters.expired, -counters.rejected, -counters.resets};
}

}  // namespace

// Members are initialised in the header's order, not this list's: session_ is drawn from
// idSource_, so idSource_ must stay declared before it.
BatchedAnalyticsReporter::BatchedAnalyticsReporter(std::unique_ptr<AnalyticsBackend> backend,
                                                   BatchedAnalyticsSettings settings)
    : backend_(std::move(backend)),
      settings_(std::move(settings)),
      backoff_(settings_.Backoff()),
      idSource_(EntropySeededGenerator()),
      session_(RandomHexId(idSource_)),
      self_(std::make_shared<BatchedAnalyticsReporter*>(this)) {
  // Clamping comes before batchLimit_ copies batchSize and before Load reads maxEventAge.
  settings_.ClampLimits();
  batchLimit_ = settings_.batchSize;
  Load();
  // Without sending, no timer is ever armed and events only collect in the queue.
  if (!settings_.send) return;
  SendNext();  // events left over from earlier visits go out at once
  Later(settings_.sendInterval, &BatchedAnalyticsReporter::ScheduledSend);
}

// After this, a late answer or timer finds a null or an expired weak pointer and does nothing, so
// the backend may call back after the reporter is gone.
BatchedAnalyticsReporter::~BatchedAnalyticsReporter() { *self_ = nullptr; }

void BatchedAnalyticsReporter::ReportEvent(std::string_view name, const AnalyticsParameters& parameters) {
  engine::TraceFields parametersObject = parameters.ToJson();
  // The parameters are dumped to text here, before the object is moved into the trace below. The
  // replace handler substitutes invalid UTF-8, where the default one would throw.
  AnalyticsEvent event{RandomHexId(idSource_),
                       store_->nextSequence(),
                       session_,
                       std::string(name),
                       parametersObject.dump(-1, ' ', false, engine::TraceFields::error_handler_t::replace),
                       WallClockMs()};
  store_->Append({std::move(event)}, settings_.maxQueuedEvents);
  Save();
  engine::Trace::Emit("analytics", {{"name", name}, {"params", std::move(parametersObject)}});
}

void BatchedAnalyticsReporter::SendEventsBuffer() {
  // The retry wait must be tested here because inFlight_ is already empty during it; an
  // outstanding request is caught by SendNext itself.
  if (settings_.send && !waitingToRetry_) SendNext();
}

// A readable queue is taken over as it is. With nothing saved, or with text that cannot be read, a
// new store starts with a fresh install id and sequence 1.
void BatchedAnalyticsReporter::Load() {
  const std::string saved = backend_->LoadQueue();
  if (!saved.empty()) store_ = ReadSavedAnalyticsQueue(saved);
  if (!store_) {
    store_ = std::make_unique<MemoryAnalyticsStore>(RandomHexId(idSource_), 1);
    if (!saved.empty()) {
      engine::Log::Warning(
          "The saved analytics queue is unreadable and starts again empty; its events are lost and the collector "
          "is told so.");
      store_->Remove({}, {.resets = 1});
    }
    Save();  // the install id is kept from the first visit on
  }
  // Expire takes a point in time, not an age: at clock 10000 with a maximum age of 4000 it gets
  // 6000.
  store_->Expire(WallClockMs() - settings_.maxEventAge.count());
}

void BatchedAnalyticsReporter::Save() {
  const bool saved = backend_->SaveQueue(SavedAnalyticsQueueJson(*store_));
  // Only the change from accepted to refused warns and counts a reset. Further refusals pass
  // quietly until a save succeeds and clears inMemory_.
  if (!saved && !inMemory_) {
    engine::Log::Warning(
        "The browser's storage refused the analytics queue, so unsent events last only while the page is "
        "open; allow this site to store data to keep them.");
    // Events may be lost with the page now, as with a native queue file that had to be given up.
    store_->Remove({}, {.resets = 1});
  }
  inMemory_ = !saved;
}

void BatchedAnalyticsReporter::SendNext() {
  if (!inFlight_.empty()) return;
  store_->Expire(WallClockMs() - settings_.maxEventAge.count());
  std::vector<AnalyticsEvent> batch;
  // While a refused batch is being sent in parts, only events up to splitUntil_ are taken, at the
  // reduced limit. When none are left, the full batch size returns and the next line takes a
  // normal batch in the same call.
  if (splitUntil_) {
    batch = store_->TakeBatch(batchLimit_, *splitUntil_);
    if (batch.empty()) {
      splitUntil_.reset();
      batchLimit_ = settings_.batchSize;
    }
  }
  if (batch.empty()) batch = store_->TakeBatch(batchLimit_, std::numeric_limits<std::int64_t>::max());
  if (batch.empty()) return;
  // A copy, because the counters can grow before the answer: if 3 dropped events are sent and the
  // count reaches 5 meanwhile, delivery leaves 2.
  sentCounters_ = store_->counters();
  inFlight_ = std::move(batch);
  std::weak_ptr<BatchedAnalyticsReporter*> alive = self_;
  backend_->Post(AnalyticsBatchBody(store_->installId(), WallClockMs(), sentCounters_, inFlight_),
                 [alive](const AnalyticsPostResult& result) {
                   if (auto self = alive.lock(); self && *self) (*self)->Sent(result);
                 });
}

void BatchedAnalyticsReporter::Sent(const AnalyticsPostResult& result) {
  const int size = static_cast<int>(inFlight_.size());
  switch (ClassifyAnswer(result, size)) {
    case AnalyticsVerdict::Delivered:
      // The counters that travelled with the batch have arrived; later ones stay.
      store_->Remove(inFlight_, Negated(sentCounters_));
      backoff_.Reset();
      break;
    case AnalyticsVerdict::Retry:
      store_->ReturnInFlight();
      // Cleared here because the early return skips the shared clean-up below; otherwise RetrySend
      // would find a request still outstanding.
      inFlight_.clear();
      // Only the first failure is worth a line; the rest are retried quietly.
      if (!std::exchange(failureNoted_, true)) {
        engine::Log::Warning("Analytics events could not be sent (" + result.error +
                             "); they stay queued and are retried later. Check the analytics endpoint setting.");
      }
      waitingToRetry_ = true;
      Later(backoff_.NextDelay(result.retryAfter), &BatchedAnalyticsReporter::RetrySend);
      return;
    case AnalyticsVerdict::Split:
      store_->ReturnInFlight();
      // Rounded up, so 5 becomes 3 and the limit cannot reach 0.
      batchLimit_ = (size + 1) / 2;
      // The maximum keeps the outer bound when a part is split again: if 1 to 10 is refused and
      // then 1 to 5, the bound stays 10 while the limit goes from 5 to 3.
      splitUntil_ = std::max(splitUntil_.value_or(0), inFlight_.back().sequence);
      break;
    case AnalyticsVerdict::Drop:
      // The sent counters are not subtracted, since the collector did not accept them; the refused
      // events are added to rejected, which goes out with a later batch.
      store_->Remove(inFlight_, {.rejected = size});
      if (!std::exchange(rejectionNoted_, true)) {
        engine::Log::Warning("The analytics collector refused " + std::to_string(size) + " event(s) with HTTP " +
                             std::to_string(result.status) +
                             "; they are dropped and counted as rejected. Check what the collector expects "
                             "(docs/analytics.md).");
      }
      break;
  }
  inFlight_.clear();
  Save();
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
  // After fires once, so each run arms the next, even when this one was held back by a retry
  // delay.
  Later(settings_.sendInterval, &BatchedAnalyticsReporter::ScheduledSend);
}

void BatchedAnalyticsReporter::RetrySend() {
  // Cleared before sending, so that a new failure can set it again.
  waitingToRetry_ = false;
  SendNext();
}

}  // namespace platform
