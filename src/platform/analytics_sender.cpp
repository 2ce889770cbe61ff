// The analytics batches' HTTP transport over libcurl.
#include "platform/analytics_sender.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace platform {
namespace {

// Sends one JSON body per Post() call and blocks until the transfer ends, fails or is stopped.
// Post() checks the stop flag and the URL, sets up a libcurl handle, drives it through the multi
// interface, then turns the transfer result and HTTP status into an AnalyticsPostResult. The flag
// aborted_ is shared with the thread that calls Abort() and is never cleared, so after a stop each
// later Post() fails at once. Global libcurl setup runs once per process, before the first sender
// creates a handle.
void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Claiming all the bytes as consumed keeps the transfer going; a smaller number would make libcurl
// fail it with a write error.
std::size_t DiscardAnswer(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// Polled by libcurl while a transfer runs; a non-zero answer ends it.
int CheckAbort(void* aborted, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(aborted)->load() ? 1 : 0;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

AnalyticsSender::AnalyticsSender(AnalyticsEndpoint endpoint) : endpoint_(std::move(endpoint)) { InitialiseCurlOnce(); }

bool AnalyticsSender::IsUsableUrl(const std::string& url) {
  const bool http = StartsWith(url, "http://") && url.size() > 7;
  const bool https = StartsWith(url, "https://") && url.size() > 8;
  return http || https;
}

AnalyticsPostResult AnalyticsSender::Post(const std::string& jsonBody) {
  AnalyticsPostResult result;
  if (aborted_) {
    result.error = "sending was stopped";
    return result;
  }
  if (!IsUsableUrl(endpoint_.url)) {
    result.error = "the endpoint is not an http:// or https:// URL";
    return result;
  }
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), &curl_easy_cleanup);
  const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
  if (!easy || !multi) {
    result.error = "libcurl could not start a request";
    return result;
  }
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  if (!endpoint_.apiKey.empty()) {
    headers = curl_slist_append(headers, (endpoint_.apiKeyHeader + ": " + endpoint_.apiKey).c_str());
  }
  // libcurl does not copy the header list, so this owner has to live until the transfer is over.
  const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, &curl_slist_free_all);

  CURL* handle = easy.get();
  curl_easy_setopt(handle, CURLOPT_URL, endpoint_.url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);  // the key goes to the configured host only
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(endpoint_.timeout.count()));
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList.get());
  // The body is not copied either; jsonBody must stay unchanged until Post() returns. The explicit
  // size below spares libcurl from looking for a terminating null.
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, jsonBody.data());
  curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(jsonBody.size()));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &DiscardAnswer);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &CheckAbort);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &aborted_);

  // The multi interface lets a stop request end the transfer within one poll interval.
  curl_multi_add_handle(multi.get(), handle);
  int running = 1;
  CURLcode code = CURLE_OK;
  while (running > 0) {
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
    if (aborted_) {
      code = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    if (running > 0) curl_multi_poll(multi.get(), nullptr, 0, 100, nullptr);
  }
  int pending = 0;
  while (CURLMsg* message = curl_multi_info_read(multi.get(), &pending)) {
    // The outcome of a finished transfer arrives only in this message. It replaces the code set
    // above, so a transfer that completed just as a stop came in keeps its real result.
    if (message->msg == CURLMSG_DONE) code = message->data.result;
  }
  curl_multi_remove_handle(multi.get(), handle);

  if (code != CURLE_OK) {
    result.error = curl_easy_strerror(code);
    return result;
  }
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);
  // A 204 counts as delivered; a 302 does not, since redirects are not followed.
  result.delivered = result.status >= 200 && result.status < 300;
  if (!result.delivered) result.error = "the endpoint answered HTTP " + std::to_string(result.status);
  return result;
}

}  // namespace platform
