// The analytics worker's loop: persist, send one batch, sleep until there is more to do.
#include "platform/analytics/analytics_worker.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

#include "platform/analytics/analytics_batch.h"

namespace platform {
namespace {

// Runs one thread that takes reported events from a locked handover, stores them in the queue and
// posts them batch by batch. Callers only add to the handover or set flags and then wake the
// transport, in whose Wait the thread sleeps. Each answer passes through Finish, which removes,
// returns or splits the batch and decides when the next may start. Queue and batch state belong to
// the worker thread once it runs; other threads see counts through atomics and notices under the
// mutex.
constexpr auto kExpiryCheckInterval = std::chrono::minutes(1);
constexpr auto kIdleWait = std::chrono::hours(1);

// Passed to Remove as the change, this subtracts what was reported: 3 dropped when sent and 5 at
// the answer leaves 2.
AnalyticsCounters Negated(const AnalyticsCounters& counters) {
  return {-counters.dropped, -counters.expired, -counters.rejected, -counters.resets};
}

}  // namespace

AnalyticsWorker::AnalyticsWorker(const DurableAnalyticsSettings& settings, std::unique_ptr<AnalyticsQueue> queue,
                                 std::unique_ptr<AnalyticsTransport> transport,
                                 std::shared_ptr<const AnalyticsStampClock> clock)
    : settings_(settings),
      queue_(std::move(queue)),
      transport_(std::move(transport)),
      clock_(std::move(clock)),
      backoff_(settings_.Backoff()),
      batchLimit_(settings_.batchSize) {
  // The queue is still this thread's alone here, so the counts are right before the worker starts.
  // The thread must start last, when the other fields are ready.
  Publish();
  thread_ = std::thread([this] { Run(); });
}

AnalyticsWorker::~AnalyticsWorker() { Stop(); }

void AnalyticsWorker::Enqueue(AnalyticsEvent event) {
  // Counted before the event can be taken, or Persist could subtract it first and push the count
  // below zero.
  ++unpersisted_;
  bool wasEmpty = false;
  {
    std::lock_guard lock(handoverMutex_);
    wasEmpty = handover_.empty();
    handover_.push_back(std::move(event));
  }
  // One wake-up per handover is enough: the worker takes every event waiting when it wakes.
  if (wasEmpty) transport_->Wake();
}

void AnalyticsWorker::RequestSend() {
  {
    std::lock_guard lock(handoverMutex_);
    flags_.sendRequested = true;
  }
  transport_->Wake();
}

void AnalyticsWorker::Stop() {
  // Lets the destructor call Stop again after an explicit Stop.
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(handoverMutex_);
    flags_.stopping = true;
  }
  transport_->Wake();
  thread_.join();
}

std::vector<std::string> AnalyticsWorker::TakeNotices() {
  if (!hasNotices_.load(std::memory_order_acquire)) return {};
  std::lock_guard lock(handoverMutex_);
  // Cleared under the same lock under which Note sets it, so a notice added meanwhile keeps its
  // flag.
  hasNotices_ = false;
  return std::exchange(notices_, {});
}

AnalyticsWorker::Flags AnalyticsWorker::TakeHandover(Events& taken) {
  taken.clear();
  std::lock_guard lock(handoverMutex_);
  taken.swap(handover_);
  const Flags flags = flags_;
  // Only the send request is used up; `stopping` stays set for later passes of the loop.
  flags_.sendRequested = false;
  return flags;
}

void AnalyticsWorker::Note(std::string notice) {
  std::lock_guard lock(handoverMutex_);
  notices_.push_back(std::move(notice));
  hasNotices_.store(true, std::memory_order_release);
}

void AnalyticsWorker::Publish() {
  for (std::string& notice : queue_->TakeNotices()) Note(std::move(notice));
  stored_ = queue_->Count();
  inMemory_ = queue_->inMemory();
}

void AnalyticsWorker::Persist(Events& events) {
  if (events.empty()) return;
  // Moving the events out leaves the deque's length as it was, which the subtraction below needs;
  // TakeHandover clears it later.
  queue_->Append({std::make_move_iterator(events.begin()), std::make_move_iterator(events.end())},
                 settings_.maxQueuedEvents);
  // Counted as stored before they stop counting as handed over, so the sum never dips.
  stored_ = queue_->Count();
  unpersisted_ -= static_cast<int>(events.size());
}

void AnalyticsWorker::Run() {
  const bool sending = transport_->canSend();
  bool sendWanted = sending;  // what earlier runs left goes out first
  Clock::time_point retryAt = Clock::now();
  Clock::time_point nextScheduled = retryAt + settings_.sendInterval;
  Clock::time_point nextExpiry = retryAt;
  Clock::time_point nextFileRetry = retryAt + settings_.fileRetryInterval;
  std::optional<Clock::time_point> finalDeadline;
  for (;;) {
    const Flags taken = TakeHandover(taken_);
    Persist(taken_);
    sendWanted = sendWanted || taken.sendRequested;
    Clock::time_point now = Clock::now();
    // Set on the first pass that sees the stop, so later wake-ups do not extend the wait.
    if (taken.stopping && !finalDeadline) {
      finalDeadline = now + settings_.finalSendWait;
      sendWanted = true;
    }
    if (now >= nextExpiry) {
      queue_->Expire(clock_->NowMs() - settings_.maxEventAge.count());
      nextExpiry = now + kExpiryCheckInterval;
    }
    // A batch in flight blocks the move, because RetryFile carries over events but not their
    // in-flight marks.
    if (queue_->canRetryFile() && inFlight_.empty() && now >= nextFileRetry) {
      queue_->RetryFile();
      nextFileRetry = now + settings_.fileRetryInterval;
      Publish();
    }
    const bool due = sendWanted || now >= nextScheduled;
    // StartBatch comes last in the condition because it takes events and begins a request. When it
    // finds nothing, the request to send is met and the interval starts anew.
    if (sending && inFlight_.empty() && now >= retryAt && due && !StartBatch()) {
      sendWanted = false;
      nextScheduled = now + settings_.sendInterval;
    }
    if (finalDeadline) {
      // With nothing in flight, stopping ends early when sending is impossible, the queue is
      // drained, or a retry delay is still running.
      if (inFlight_.empty() && (!sending || !sendWanted || now < retryAt)) break;
      if (now >= *finalDeadline) {
        transport_->Cancel();
        queue_->ReturnInFlight();
        inFlight_.clear();
        break;
      }
    }

    Clock::time_point wakeAt = now + kIdleWait;
    if (!inFlight_.empty()) {
      wakeAt = now + std::chrono::minutes(1);  // the transport's own time-out ends a hung request
    } else if (sending) {
      // A wanted send waits only for the retry delay; otherwise the later of delay and schedule
      // counts.
      wakeAt = sendWanted ? retryAt : std::max(retryAt, nextScheduled);
    }
    if (queue_->canRetryFile() && inFlight_.empty()) wakeAt = std::min(wakeAt, std::max(nextFileRetry, now));
    if (finalDeadline) wakeAt = std::min(wakeAt, *finalDeadline);
    // No result means a wake-up or a passed deadline, and the next pass works out what is due.
    if (const auto result = transport_->Wait(wakeAt)) {
      Finish(*result, Clock::now(), sendWanted, retryAt);
    }
    Publish();
  }
  // Picks up events handed over after the last pass took its share.
  TakeHandover(taken_);
  Persist(taken_);
  Publish();
}

bool AnalyticsWorker::StartBatch() {
  std::vector<AnalyticsEvent> batch;
  if (splitUntil_) {
    // While a refused batch is sent in parts, only its own sequence range is taken. Once that
    // range is empty, the normal batch size returns.
    batch = queue_->TakeBatch(batchLimit_, *splitUntil_);
    if (batch.empty()) {
      splitUntil_.reset();
      batchLimit_ = settings_.batchSize;
    }
  }
  if (batch.empty()) batch = queue_->TakeBatch(batchLimit_, std::numeric_limits<std::int64_t>::max());
  if (batch.empty()) return false;
  // Kept as sent, because on delivery exactly these amounts are subtracted, not the counters of
  // that moment.
  sentCounters_ = queue_->counters();
  transport_->Begin(AnalyticsBatchBody(queue_->installId(), clock_->NowMs(), sentCounters_, batch));
  inFlight_ = std::move(batch);
  return true;
}

void AnalyticsWorker::Finish(const AnalyticsPostResult& result, Clock::time_point now, bool& sendWanted,
                             Clock::time_point& retryAt) {
  const int size = static_cast<int>(inFlight_.size());
  sendWanted = true;  // whatever happened, the rest of the queue is next
  switch (ClassifyAnswer(result, size)) {
    case AnalyticsVerdict::Delivered:
      // The counters that travelled with the batch have arrived; later ones stay.
      queue_->Remove(inFlight_, Negated(sentCounters_));
      backoff_.Reset();
      ++deliveredBatches_;
      break;
    case AnalyticsVerdict::Retry:
      queue_->ReturnInFlight();
      // Only this verdict sets a delay; after the others the next batch may start at once.
      retryAt = now + backoff_.NextDelay(result.retryAfter);
      ++failedSends_;
      if (!std::exchange(failureNoted_, true)) {
        Note("Analytics events could not be sent (" + result.error +
             "); they stay queued and are retried later. Check the analytics endpoint setting.");
      }
      break;
    case AnalyticsVerdict::Split:
      queue_->ReturnInFlight();
      // Rounding up keeps the limit at one or more: 50, 25, 13, 7, 4, 2, 1.
      batchLimit_ = (size + 1) / 2;
      // Keeps the outer end when a part is split again: after 1 to 50 fails and then 1 to 25, the
      // range still ends at 50.
      splitUntil_ = std::max(splitUntil_.value_or(0), inFlight_.back().sequence);
      break;
    case AnalyticsVerdict::Drop:
      // The counters sent along are not subtracted here, so they travel again with the next batch.
      queue_->Remove(inFlight_, {.rejected = size});
      if (!std::exchange(rejectionNoted_, true)) {
        Note("The analytics collector refused " + std::to_string(size) + " event(s) with HTTP " +
             std::to_string(result.status) +
             "; they are dropped and counted as rejected. Check what the collector expects (docs/analytics.md).");
      }
      break;
  }
  inFlight_.clear();
}

}  // namespace platform
