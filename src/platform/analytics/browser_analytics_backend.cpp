// BrowserAnalyticsBackend on localStorage (web/page_library.js), emscripten_fetch and emscripten_set_timeout.
#include "platform/analytics/browser_analytics_backend.h"

#include <emscripten/eventloop.h>
#include <emscripten/fetch.h>

#include <strings.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

extern "C" {
// Both return a malloc'd text, or null when there is none.
char* scrapcast_storage_load(const char* key);
char* scrapcast_page_setting(const char* name);
// Nonzero means the value was stored; SaveQueue passes that on as its result.
int scrapcast_storage_save(const char* key, const char* value);
}

namespace platform {
namespace {

constexpr const char* kQueueKey = "scrapcast-analytics-queue";

// Takes ownership of the text and frees it after copying. Null becomes an empty string, so callers
// cannot tell a missing value from an empty one.
std::string Taken(char* text) {
  if (text == nullptr) return {};
  std::string copy(text);
  std::free(text);
  return copy;
}

// Lives on the heap from Post until Finished, because the fetch reads the body through a bare
// pointer while the request runs.
struct PendingPost {
  std::string body;
  std::function<void(const AnalyticsPostResult&)> done;
};

// The answer's Retry-After in seconds, 0 when it has none; the browser shows it to the page only when
// the collector lists it in Access-Control-Expose-Headers. Its date form counts as none.
std::chrono::seconds RetryAfter(emscripten_fetch_t* fetch) {
  // One byte more than the reported length, for the terminating null that the call writes.
  std::string headers(emscripten_fetch_get_response_headers_length(fetch) + 1, '\0');
  emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
  constexpr std::string_view kName = "retry-after:";
  for (std::size_t start = 0; start < headers.size();) {
    // The last line may have no newline; find then gives npos, the minimum cuts it to the size,
    // and start moves past the end to stop the loop.
    const std::size_t end = std::min(headers.find('\n', start), headers.size());
    const std::string line = headers.substr(start, end - start);
    start = end + 1;
    // Header names are compared without regard to case, and a line with nothing after the colon is
    // skipped.
    if (line.size() <= kName.size() || strncasecmp(line.c_str(), kName.data(), kName.size()) != 0) continue;
    char* stop = nullptr;
    // strtoll skips the leading space and stops at the first non-digit, so "Retry-After: 120"
    // gives 120. A date such as "Wed, ..." has no leading digits, leaves stop where it began and
    // is passed over.
    const long long seconds = std::strtoll(line.c_str() + kName.size(), &stop, 10);
    if (stop != line.c_str() + kName.size() && seconds > 0) return std::chrono::seconds(seconds);
  }
  return std::chrono::seconds(0);
}

// Serves success and failure alike and takes back the PendingPost that Post released, which is
// freed on return.
void Finished(emscripten_fetch_t* fetch) {
  std::unique_ptr<PendingPost> pending(static_cast<PendingPost*>(fetch->userData));
  AnalyticsPostResult result;
  result.status = fetch->status;
  // Status 0 means that no answer came, so there are no headers to read.
  if (fetch->status != 0) result.retryAfter = RetryAfter(fetch);
  if (!result.delivered()) {
    result.error = fetch->status == 0 ? "no answer: offline, or the collector does not allow this page's origin"
                                      : "the collector answered HTTP " + std::to_string(fetch->status);
  }
  // Closed before done runs, because done can start the next post straight away; result holds its
  // own copies by then.
  emscripten_fetch_close(fetch);
  pending->done(result);
}

}  // namespace

std::string BrowserAnalyticsBackend::PageSetting(const std::string& name) {
  return Taken(scrapcast_page_setting(name.c_str()));
}

// Empty when nothing is stored, which the reporter treats as a first visit.
std::string BrowserAnalyticsBackend::LoadQueue() { return Taken(scrapcast_storage_load(kQueueKey)); }

bool BrowserAnalyticsBackend::SaveQueue(const std::string& queueJson) {
  return scrapcast_storage_save(kQueueKey, queueJson.c_str()) != 0;
}

void BrowserAnalyticsBackend::Post(const std::string& jsonBody, std::function<void(const AnalyticsPostResult&)> done) {
  auto pending = std::make_unique<PendingPost>(PendingPost{jsonBody, std::move(done)});
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "POST");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // Names and values alternate, and the null ends the list.
  static const char* const kHeaders[] = {"Content-Type", "application/json", nullptr};
  attributes.requestHeaders = kHeaders;
  // Taken from the string inside the heap object, so the pointer stays valid when release gives up
  // ownership below.
  attributes.requestData = pending->body.data();
  attributes.requestDataSize = pending->body.size();
  attributes.timeoutMSecs = 10000;
  attributes.onsuccess = Finished;
  // Answers outside 2xx arrive through onerror too, so Finished judges by the status and not by
  // which callback ran.
  attributes.onerror = Finished;
  attributes.userData = pending.release();
  emscripten_fetch(&attributes, url_.c_str());
}

void BrowserAnalyticsBackend::After(std::chrono::milliseconds delay, std::function<void()> action) {
  // The C timer carries only a void pointer, so the action is moved to the heap; the callback
  // takes ownership and deletes it after its single run.
  auto* held = new std::function<void()>(std::move(action));
  emscripten_set_timeout(
      [](void* userData) {
        std::unique_ptr<std::function<void()>> action(static_cast<std::function<void()>*>(userData));
        (*action)();
      },
      static_cast<double>(delay.count()), held);
}

}  // namespace platform
