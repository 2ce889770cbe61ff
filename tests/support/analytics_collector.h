// AnalyticsCollector: an HTTP collector of analytics batches on 127.0.0.1 for tests, with scripted
// answers and faults (errors, Retry-After, hangs, connection resets, refused events, being down).
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class AnalyticsCollector {
 public:
  using Clock = std::chrono::steady_clock;
  using Json = nlohmann::ordered_json;

  // How one request is met.
  struct Reply {
    enum class Kind { Answer, Hang, Reset };
    Kind kind = Kind::Answer;
    int status = 200;
    int retryAfterSeconds = 0;  // sent as Retry-After when above zero
  };
  static Reply Status(int status, int retryAfterSeconds = 0) {
    return {Reply::Kind::Answer, status, retryAfterSeconds};
  }
  // Reads the request and never answers; the connection stays open until the client gives up.
  static Reply Hang() { return {Reply::Kind::Hang, 0, 0}; }
  // Reads the request, then resets the connection without a word.
  static Reply Reset() { return {Reply::Kind::Reset, 0, 0}; }

  struct Request {
    Clock::time_point arrived;  // when the whole body had been read
    Json body;                  // parsed, keys in the order sent; discarded when not JSON
    std::string apiKey;         // the X-Api-Key header, "" when absent
    int status = 0;             // the answer given; 0 for a hang or a reset
  };

  // Listening on a free port of 127.0.0.1.
  AnalyticsCollector();
  ~AnalyticsCollector();
  AnalyticsCollector(const AnalyticsCollector&) = delete;
  AnalyticsCollector& operator=(const AnalyticsCollector&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }

  // The next requests are met with these in turn; after them the standing rules apply.
  void Script(std::vector<Reply> replies);
  // Standing rules: 400 for a batch holding an event of this name, 413 for a batch of more events
  // than this; otherwise 200.
  void RefuseEventsNamed(std::string name);
  void RefuseBatchesLargerThan(int events);
  // Each answer waits a random time in [shortest, longest] first.
  void DelayAnswers(std::chrono::milliseconds shortest, std::chrono::milliseconds longest);
  // Closes the port and every open connection: clients find nobody there.
  void GoDown();
  // Listens on the same port again.
  void ComeBack();

  std::vector<Request> requests();
  // Waits (at most `patience`) until at least `count` requests have arrived.
  bool WaitForRequests(int count, std::chrono::milliseconds patience = std::chrono::seconds(10));
  // The events of every 2xx-answered request, in arrival order, re-sent copies included.
  std::vector<Json> deliveredEvents();
  // The same with later copies of an id left out.
  std::vector<Json> uniqueEvents();

 private:
  void Listen();
  void AcceptLoop(int listener, int stopSignal);
  void Serve(int connection, int stopSignal);
  Reply Decide(const Json& body);
  void StopServing();

  int port_ = 0;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<Reply> script_;
  std::string refusedName_;
  int largestBatch_ = 0;  // 0: no limit
  std::chrono::milliseconds shortestDelay_{0};
  std::chrono::milliseconds longestDelay_{0};
  std::mt19937 delaySource_{7};
  std::vector<Request> requests_;

  // The serving threads of the current listening period.
  int listener_ = -1;
  int stopRead_ = -1;
  int stopWrite_ = -1;
  std::thread acceptThread_;
  std::mutex connectionsMutex_;
  std::vector<std::thread> connections_;
};

// Polls `condition` every 2 ms until it holds or `patience` has passed; returns its last value.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds patience = std::chrono::seconds(10)) {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace test_support
