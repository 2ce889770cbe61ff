// The analytics batches' HTTP transport over libcurl.
#include "platform/analytics/curl_analytics_transport.h"

#include <algorithm>
#include <utility>

#include "platform/analytics/curl_library.h"

namespace platform {
namespace {

// Posts one batch at a time on a reused easy handle driven through a multi handle. Begin attaches
// the easy handle, Wait drives the transfer and sleeps, and Finished turns a completed transfer
// into a result and detaches the handle again. inFlight_ mirrors whether the easy handle is
// attached, so whatever detaches it must also clear the flag. Callers start with Begin and repeat
// Wait until it yields a result; Wake cuts a sleep short, and Cancel ends a transfer without a
// result.
std::size_t DiscardAnswer(char*, std::size_t size, std::size_t count, void*) { return size * count; }

CURL* Easy(void* handle) { return static_cast<CURL*>(handle); }
CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

}  // namespace

// Each early return leaves at least one handle null, which makes canSend false and turns Begin and
// Wait into no-ops.
CurlAnalyticsTransport::CurlAnalyticsTransport(AnalyticsEndpoint endpoint) : endpoint_(std::move(endpoint)) {
  if (!IsUsableAnalyticsUrl(endpoint_.url)) return;
  curl_ = CurlLibrary::Get(problem_);
  if (!curl_) return;
  easy_ = curl_->easy_init();
  multi_ = curl_->multi_init();
  if (!easy_ || !multi_) return;
  curl_slist* headers = curl_->slist_append(nullptr, "Content-Type: application/json");
  headers = curl_->slist_append(headers, "Expect:");  // no 100-continue round trip for larger batches
  if (!endpoint_.apiKey.empty()) {
    // slist_append copies the text, so the temporary string may go at the end of the statement.
    headers = curl_->slist_append(headers, (endpoint_.apiKeyHeader + ": " + endpoint_.apiKey).c_str());
  }
  // Kept as a member because libcurl uses the list itself during transfers and does not copy it.
  headers_ = headers;

  CURL* handle = Easy(easy_);
  // These options stay on the handle from one transfer to the next, so Begin sets only the body.
  curl_->easy_setopt(handle, CURLOPT_URL, endpoint_.url.c_str());
  curl_->easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_->easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl_->easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_->easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps libcurl from using signals for time-outs, which does not suit a process with several
  // threads.
  curl_->easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_->easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(endpoint_.timeout.count()));
  curl_->easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  curl_->easy_setopt(handle, CURLOPT_POST, 1L);
  // Without a write function libcurl prints the answer to stdout. DiscardAnswer reports all bytes
  // as taken, since a smaller number would abort the transfer.
  curl_->easy_setopt(handle, CURLOPT_WRITEFUNCTION, &DiscardAnswer);
}

CurlAnalyticsTransport::~CurlAnalyticsTransport() {
  if (!curl_) return;
  // The easy handle is detached before either handle is cleaned up, and the header list is freed
  // last because the easy handle refers to it.
  Cancel();
  if (multi_) curl_->multi_cleanup(Multi(multi_));
  if (easy_) curl_->easy_cleanup(Easy(easy_));
  curl_->slist_free_all(static_cast<curl_slist*>(headers_));
}

void CurlAnalyticsTransport::Begin(std::string jsonBody) {
  if (!canSend() || inFlight_) return;
  // POSTFIELDS keeps only a pointer, so the text must stay unchanged in body_ until the transfer
  // ends; the inFlight_ test above prevents it from being replaced too early.
  body_ = std::move(jsonBody);
  CURL* handle = Easy(easy_);
  curl_->easy_setopt(handle, CURLOPT_POSTFIELDS, body_.data());
  curl_->easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
  inFlight_ = curl_->multi_add_handle(Multi(multi_), handle) == CURLM_OK;
}

std::optional<AnalyticsPostResult> CurlAnalyticsTransport::Wait(Clock::time_point deadline) {
  if (!canSend()) return std::nullopt;
  int running = 0;
  if (inFlight_) {
    // Driven once before sleeping, to start a transfer just begun and to return at once if one has
    // already finished.
    curl_->multi_perform(Multi(multi_), &running);
    if (auto result = Finished()) return result;
  }
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // A deadline 5 ms past gives 0, which polls without sleeping; 90,000 ms left gives 60,000, and
  // the caller's loop covers the rest.
  const int timeoutMs = static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, 60'000));
  // Returns on socket activity, on curl_multi_wakeup or after the time-out; the caller loops.
  curl_->multi_poll(Multi(multi_), nullptr, 0, timeoutMs, nullptr);
  // With nothing in flight the poll served only as a sleep that Wake can interrupt.
  if (!inFlight_) return std::nullopt;
  curl_->multi_perform(Multi(multi_), &running);
  return Finished();
}

std::optional<AnalyticsPostResult> CurlAnalyticsTransport::Finished() {
  int pending = 0;
  while (CURLMsg* message = curl_->multi_info_read(Multi(multi_), &pending)) {
    if (message->msg != CURLMSG_DONE) continue;
    AnalyticsPostResult result;
    CURL* handle = Easy(easy_);
    // CURLE_OK means that an HTTP answer came, whatever its status: a 503 takes this branch, while
    // a refused connection or a time-out takes the other.
    if (message->data.result == CURLE_OK) {
      curl_->easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);
      curl_off_t retryAfter = 0;
      if (curl_->easy_getinfo(handle, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK && retryAfter > 0)
        result.retryAfter = std::chrono::seconds(retryAfter);
      if (!result.delivered()) result.error = "the collector answered HTTP " + std::to_string(result.status);
    } else {
      result.error = curl_->easy_strerror(message->data.result);
    }
    // Comes after the last use of message, which does not survive the removal. The handle must be
    // detached before Begin can add it again.
    curl_->multi_remove_handle(Multi(multi_), handle);
    inFlight_ = false;
    return result;
  }
  return std::nullopt;
}

void CurlAnalyticsTransport::Cancel() {
  if (!inFlight_) return;
  curl_->multi_remove_handle(Multi(multi_), Easy(easy_));
  inFlight_ = false;
}

void CurlAnalyticsTransport::Wake() {
  // curl_multi_wakeup may be called from another thread during a poll; if none is running, the
  // next poll returns at once.
  if (multi_) curl_->multi_wakeup(Multi(multi_));
}

}  // namespace platform
