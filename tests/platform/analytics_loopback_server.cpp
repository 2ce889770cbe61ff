// The loopback collector used by the analytics tests.
#include "analytics_loopback_server.h"

namespace platform {
namespace {

// One limit serves WaitForRequests, a held request in Handle and WaitUntil, so a test that goes
// wrong ends with a failure instead of hanging.
constexpr auto kPatience = std::chrono::seconds(10);

}  // namespace

AnalyticsLoopbackServer::AnalyticsLoopbackServer() {
  server_.Post("/events",
               [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); });
  // Binding happens here, before the listening thread starts, so port_ is settled by the time
  // url() can be called.
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // A stop before the listening loop has started would be lost and the join would never return.
  WaitUntil([this] { return server_.is_running(); });
}

AnalyticsLoopbackServer::~AnalyticsLoopbackServer() {
  // A request still held in Handle would otherwise occupy its server thread for up to 10 s, and
  // the shutdown below would have to wait for it.
  ReleaseAnswers();
  server_.stop();
  thread_.join();
}

// The list must not be empty: Handle falls back on its last element.
void AnalyticsLoopbackServer::AnswerWith(std::vector<int> statuses) {
  std::lock_guard lock(mutex_);
  statuses_ = std::move(statuses);
}

void AnalyticsLoopbackServer::OnRequest(std::function<void()> hook) {
  std::lock_guard lock(hookMutex_);
  hook_ = std::move(hook);
}

void AnalyticsLoopbackServer::HoldAnswers() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void AnalyticsLoopbackServer::ReleaseAnswers() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
  }
  changed_.notify_all();
}

bool AnalyticsLoopbackServer::releasedInTime() {
  std::lock_guard lock(mutex_);
  return releasedInTime_;
}

bool AnalyticsLoopbackServer::WaitForRequests(int count) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, kPatience, [&] { return static_cast<int>(requests_.size()) >= count; });
}

std::vector<AnalyticsLoopbackServer::Request> AnalyticsLoopbackServer::requests() {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<engine::TraceFields> AnalyticsLoopbackServer::deliveredEvents() {
  std::vector<engine::TraceFields> events;
  for (const Request& request : requests()) {
    // This is the status the server chose, so an event counts as delivered even if the client went
    // away before reading the answer.
    if (request.answeredStatus < 200 || request.answeredStatus >= 300) continue;
    for (const auto& event : request.body["events"]) events.push_back(event);
  }
  return events;
}

void AnalyticsLoopbackServer::Handle(const httplib::Request& request, httplib::Response& response) {
  {
    std::unique_lock lock(mutex_);
    Request seen;
    seen.body = engine::TraceFields::parse(request.body, nullptr, false);
    seen.apiKey = request.get_header_value("X-Api-Key");
    // The index is the number of requests recorded so far, capped at the last entry: with {500,
    // 200} the requests get 500, 200, 200 and so on.
    const std::size_t index = std::min(requests_.size(), statuses_.size() - 1);
    seen.answeredStatus = statuses_[index];
    response.status = seen.answeredStatus;
    requests_.push_back(std::move(seen));
    changed_.notify_all();
    // The request is recorded before this wait, so WaitForRequests sees it while its answer is
    // still held. Waiting gives up the lock, which lets ReleaseAnswers and further requests in.
    // After a timeout the request is answered anyway, and the flag stays false.
    if (held_ && !changed_.wait_for(lock, kPatience, [this] { return !held_; })) releasedInTime_ = false;
  }
  {
    // mutex_ is free again here, so a hook may call requests(). It must not call OnRequest, which
    // would lock hookMutex_ a second time on the same thread.
    std::lock_guard lock(hookMutex_);
    if (hook_) hook_();
  }
  response.set_content("{}", "application/json");
}

bool WaitUntil(const std::function<bool()>& condition) {
  const auto giveUp = std::chrono::steady_clock::now() + kPatience;
  // The condition is tried before the time is checked, so one that already holds returns at once.
  // It runs on the calling thread.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace platform
