// The durable analytics reporter: stamping on the game thread, everything else on the worker.
#include "platform/analytics/durable_analytics_reporter.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "platform/analytics/analytics_worker.h"
#include "platform/analytics/curl_analytics_transport.h"
#include "platform/analytics/idle_analytics_transport.h"

namespace platform {
namespace {

// Stamps events on the calling thread and hands them to a worker that owns the queue and the
// transport. Without a usable URL or a working libcurl, the worker gets an idle transport, so
// events are still queued. The worker cannot report problems directly: it leaves notices, which
// the constructor, the destructor, ReportEvent and SendEventsBuffer collect and log on their own
// thread. The status getters pass on the worker's values.
std::unique_ptr<AnalyticsTransport> TransportFor(const AnalyticsEndpoint& endpoint) {
  if (endpoint.url.empty()) return std::make_unique<IdleAnalyticsTransport>();
  if (!IsUsableAnalyticsUrl(endpoint.url)) {
    // The URL itself is not repeated: it may carry credentials.
    engine::Log::Warning(
        "The analytics endpoint setting is not an http:// or https:// URL; analytics events stay in the local "
        "queue. Set it to the collector's http(s) address.");
    return std::make_unique<IdleAnalyticsTransport>();
  }
  auto transport = std::make_unique<CurlAnalyticsTransport>(endpoint);
  if (transport->canSend()) return transport;
  const std::string why = transport->problem().empty() ? "" : " (" + transport->problem() + ")";
  engine::Log::Warning("libcurl could not be started" + why + "; analytics events stay in the local queue.");
  return std::make_unique<IdleAnalyticsTransport>();
}

}  // namespace

DurableAnalyticsReporter::DurableAnalyticsReporter(DurableAnalyticsSettings settings)
    : clock_(std::make_shared<const AnalyticsStampClock>(settings.wallClockMs, settings.steadyClockMs)),
      idSource_(EntropySeededGenerator()),
      session_(RandomHexId(idSource_)) {
  // Must come before the queue and the worker are built, since the worker is given these settings.
  settings.ClampLimits();
  auto queue = std::make_unique<AnalyticsQueue>(settings.queuePath);
  // Read while the queue is still held here, because it is moved into the worker below. From then
  // on this thread numbers events by itself, without asking the worker.
  nextSequence_ = queue->nextSequence();
  auto transport = TransportFor(settings.endpoint);
  worker_ = std::make_unique<AnalyticsWorker>(settings, std::move(queue), std::move(transport), clock_);
  // Problems met while opening the queue are logged before the constructor returns.
  LogNotices();
}

DurableAnalyticsReporter::~DurableAnalyticsReporter() {
  // Stopping comes first, so that notices from the last send are there to be logged; after this,
  // nothing else would collect them.
  worker_->Stop();
  LogNotices();
}

void DurableAnalyticsReporter::ReportEvent(std::string_view name, const AnalyticsParameters& parameters) {
  engine::TraceFields parametersObject = parameters.ToJson();
  // The fields are evaluated in order, and the sequence number advances once per event. Parameters
  // become text before their object is moved into the trace, with invalid UTF-8 replaced where the
  // default would throw.
  AnalyticsEvent event{RandomHexId(idSource_),
                       nextSequence_++,
                       session_,
                       std::string(name),
                       parametersObject.dump(-1, ' ', false, engine::TraceFields::error_handler_t::replace),
                       clock_->NowMs()};
  worker_->Enqueue(std::move(event));
  // Skips building the trace entry when nobody listens; the event is queued either way.
  if (engine::Trace::HasSinks()) {
    engine::Trace::Emit("analytics", {{"name", name}, {"params", std::move(parametersObject)}});
  }
  LogNotices();
}

void DurableAnalyticsReporter::SendEventsBuffer() {
  // Only asks the worker to send, so the notices logged next may not yet cover this request.
  worker_->RequestSend();
  LogNotices();
}

int DurableAnalyticsReporter::queuedCount() const { return worker_->queuedCount(); }
bool DurableAnalyticsReporter::queueInMemory() const { return worker_->queueInMemory(); }
bool DurableAnalyticsReporter::sending() const { return worker_->sending(); }
int DurableAnalyticsReporter::deliveredBatchCount() const { return worker_->deliveredBatchCount(); }
int DurableAnalyticsReporter::failedSendCount() const { return worker_->failedSendCount(); }

void DurableAnalyticsReporter::LogNotices() {
  // Notices are taken from the worker, not just read, so each is logged once.
  for (const std::string& notice : worker_->TakeNotices()) engine::Log::Warning(notice);
}

}  // namespace platform
