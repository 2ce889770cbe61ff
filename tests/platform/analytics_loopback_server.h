// AnalyticsLoopbackServer: an HTTP collector on 127.0.0.1 for the analytics tests, with scripted answers.
#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/trace.h"

namespace platform {

class AnalyticsLoopbackServer {
 public:
  struct Request {
    engine::TraceFields body;  // parsed, keys in the order sent
    std::string apiKey;        // the X-Api-Key header, "" when absent
    int answeredStatus = 0;
  };

  AnalyticsLoopbackServer();
  ~AnalyticsLoopbackServer();

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
  // Answers the coming requests with these statuses in turn; the last one repeats. Default 200.
  void AnswerWith(std::vector<int> statuses);
  // Runs inside each request before it is answered (the sender is waiting then). Replacing it
  // waits for a running hook to finish, so OnRequest(nullptr) ends its use of what it captured.
  void OnRequest(std::function<void()> hook);
  // While held, requests wait (at most 10 s) before they are answered.
  void HoldAnswers();
  void ReleaseAnswers();
  // Whether every held request was let go by ReleaseAnswers rather than by the 10 s limit.
  bool releasedInTime();

  // Waits (at most 10 s) for at least `count` requests to have arrived.
  bool WaitForRequests(int count);
  std::vector<Request> requests();
  // The events of every 2xx-answered request, in arrival order.
  std::vector<engine::TraceFields> deliveredEvents();

 private:
  void Handle(const httplib::Request& request, httplib::Response& response);

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<int> statuses_{200};
  std::mutex hookMutex_;  // held while the hook runs
  std::function<void()> hook_;
  bool held_ = false;
  bool releasedInTime_ = true;
  std::vector<Request> requests_;
};

// Polls `condition` until it holds or 10 s have passed; returns its last value.
bool WaitUntil(const std::function<bool()>& condition);

}  // namespace platform
