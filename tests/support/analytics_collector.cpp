// The test collector's sockets: one thread accepts, one thread serves each connection.
#include "support/analytics_collector.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

namespace test_support {
namespace {

// Waits for `fd` to be readable; false when the stop signal came first.
bool WaitReadable(int fd, int stopSignal) {
  // Serves HTTP on the loopback interface and records what clients post. Listen opens the socket
  // and a stop pipe and starts the accept thread, which gives each connection a thread running
  // Serve; that reads a request, asks Decide for the reply, records the request and then answers,
  // hangs or resets. The byte StopServing writes to the pipe is not read by anyone, so it wakes
  // all the waiting threads, and they are joined before the descriptors close. `mutex_` guards the
  // settings and recorded requests, `connectionsMutex_` the list of threads.
  pollfd watched[2] = {{fd, POLLIN, 0}, {stopSignal, POLLIN, 0}};
  // Waits without a time limit, and starts again when a signal interrupts the call.
  while (poll(watched, 2, -1) < 0) {
  }
  // Stop wins when both are ready. A hang-up or error on `fd` also counts as readable, and the
  // caller's next call on it reports what happened.
  return (watched[1].revents & POLLIN) == 0;
}

std::string Lowercase(std::string text) {
  // std::tolower is undefined for negative values, hence the unsigned char.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The value of header `name` (lowercase) in `head`, or "".
std::string Header(const std::string& head, const std::string& name) {
  const std::string lower = Lowercase(head);
  // The leading line break ties the match to the start of a header line, so the name inside
  // another header's value is not taken. Lowercasing keeps the length, so the position also holds
  // in `head`, whose value keeps its case.
  const auto at = lower.find("\r\n" + name + ":");
  if (at == std::string::npos) return "";
  // The 3 skips the CR, the LF and the colon.
  const auto start = head.find_first_not_of(' ', at + name.size() + 3);
  return head.substr(start, head.find("\r\n", start) - start);
}

// Reads one request; false when the client closed or the collector stops.
bool ReadRequest(int connection, int stopSignal, std::string& head, std::string& body) {
  std::string data;
  std::size_t headEnd = std::string::npos;
  std::size_t length = 0;
  char buffer[8192];
  for (;;) {
    // The head is cut out and parsed once, when its blank line first shows up; later rounds only
    // wait for the rest of the body.
    if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
      head = data.substr(0, headEnd);
      const std::string declared = Header(head, "content-length");
      length = declared.empty() ? 0 : std::stoul(declared);
    }
    // The 4 is the blank line's CR LF CR LF: with the head ending at 100 and a length of 20, 124
    // bytes are needed. Bytes beyond that are not kept for the next call, so a client must wait
    // for its reply before sending again.
    if (headEnd != std::string::npos && data.size() >= headEnd + 4 + length) {
      body = data.substr(headEnd + 4, length);
      return true;
    }
    if (!WaitReadable(connection, stopSignal)) return false;
    const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
    // Zero means the client closed, a negative value an error; a half-received request is dropped
    // unrecorded.
    if (got <= 0) return false;
    data.append(buffer, static_cast<std::size_t>(got));
  }
}

const char* Reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 413:
      return "Content Too Large";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    default:
      return "Status";
  }
}

}  // namespace

AnalyticsCollector::AnalyticsCollector() { Listen(); }

AnalyticsCollector::~AnalyticsCollector() { StopServing(); }

void AnalyticsCollector::Listen() {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int yes = 1;
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free one. The port in use is read back below, so ComeBack
  // listens where clients already expect the collector.
  address.sin_port = htons(static_cast<std::uint16_t>(port_));
  if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 64) != 0)
    throw std::runtime_error("the test collector cannot listen on 127.0.0.1");
  socklen_t size = sizeof address;
  getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
  port_ = ntohs(address.sin_port);
  int stop[2];
  if (pipe2(stop, O_CLOEXEC) != 0) throw std::runtime_error("the test collector cannot make a pipe");
  stopRead_ = stop[0];
  stopWrite_ = stop[1];
  // The thread gets the descriptors as values and so does not depend on the members, which
  // StopServing resets.
  acceptThread_ =
      std::thread([this, listener = listener_, stopSignal = stopRead_] { AcceptLoop(listener, stopSignal); });
}

// Does nothing when already stopped, so the destructor may follow GoDown. The order matters:
// joining the accept thread first means no connection is added while the others are joined, and
// the descriptors close last because the threads poll them until they end.
void AnalyticsCollector::StopServing() {
  if (listener_ < 0) return;
  const char signal = 1;
  (void)!write(stopWrite_, &signal, 1);
  acceptThread_.join();
  {
    std::lock_guard lock(connectionsMutex_);
    for (std::thread& connection : connections_) connection.join();
    connections_.clear();
  }
  for (int fd : {listener_, stopRead_, stopWrite_}) close(fd);
  listener_ = stopRead_ = stopWrite_ = -1;
}

void AnalyticsCollector::GoDown() { StopServing(); }

void AnalyticsCollector::ComeBack() {
  if (listener_ < 0) Listen();
}

void AnalyticsCollector::AcceptLoop(int listener, int stopSignal) {
  // A failed accept, such as for a client already gone, just goes back to waiting. Threads of
  // closed connections stay in the list until StopServing joins them.
  while (WaitReadable(listener, stopSignal)) {
    const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    std::lock_guard lock(connectionsMutex_);
    connections_.emplace_back([this, connection, stopSignal] { Serve(connection, stopSignal); });
  }
}

void AnalyticsCollector::Serve(int connection, int stopSignal) {
  std::string head;
  std::string body;
  // One connection may carry several requests in turn; the loop ends when the client closes, the
  // collector stops or the reply calls for it.
  while (ReadRequest(connection, stopSignal, head, body)) {
    Request request;
    request.arrived = Clock::now();
    request.body = Json::parse(body, nullptr, false);
    request.apiKey = Header(head, "x-api-key");
    // Decide locks `mutex_` itself, so it has to run before the block below takes the lock.
    const Reply reply = Decide(request.body);
    std::chrono::milliseconds delay{0};
    {
      std::lock_guard lock(mutex_);
      if (reply.kind == Reply::Kind::Answer) request.status = reply.status;
      if (longestDelay_.count() > 0) {
        delay = std::chrono::milliseconds(
            std::uniform_int_distribution<long>(shortestDelay_.count(), longestDelay_.count())(delaySource_));
      }
      // Recorded before the delay and the answer, so WaitForRequests can return while the client
      // is still waiting for its reply.
      requests_.push_back(std::move(request));
    }
    arrived_.notify_all();
    if (reply.kind == Reply::Kind::Hang) {
      // Until the client gives up (its end closes) or the collector stops.
      char ignored[256];
      while (WaitReadable(connection, stopSignal) && recv(connection, ignored, sizeof ignored, 0) > 0) {
      }
      break;
    }
    if (reply.kind == Reply::Kind::Reset) {
      // Lingering for zero seconds makes close() send a reset instead of an orderly end, so the
      // client sees a broken connection.
      const linger abort{1, 0};
      setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
      break;
    }
    if (delay.count() > 0) {
      // Waiting on the stop pipe instead of sleeping lets StopServing cut a delay short; a result
      // of 0 means the delay ran its course.
      pollfd stop{stopSignal, POLLIN, 0};
      if (poll(&stop, 1, static_cast<int>(delay.count())) > 0) break;
    }
    // The length of 2 covers the fixed body `{}` and must change with it; the client relies on it
    // to find the end of the answer.
    std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) +
                         "\r\nContent-Type: application/json\r\nContent-Length: 2\r\n";
    if (reply.retryAfterSeconds > 0) answer += "Retry-After: " + std::to_string(reply.retryAfterSeconds) + "\r\n";
    answer += "\r\n{}";
    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would by
    // default end the test process.
    if (send(connection, answer.data(), answer.size(), MSG_NOSIGNAL) < 0) break;
  }
  close(connection);
}

AnalyticsCollector::Reply AnalyticsCollector::Decide(const Json& body) {
  std::lock_guard lock(mutex_);
  // Scripted replies come first, each used once, whatever the body holds; the rules below apply
  // when the script has run out.
  if (!script_.empty()) {
    const Reply reply = script_.front();
    script_.pop_front();
    return reply;
  }
  if (!body.is_object() || !body.contains("events") || !body["events"].is_array()) return Status(400);
  const Json& events = body["events"];
  // The limit itself is still accepted: at 10, a batch of 10 passes and one of 11 gets 413. Zero
  // turns the check off.
  if (largestBatch_ > 0 && static_cast<int>(events.size()) > largestBatch_) return Status(413);
  for (const Json& event : events) {
    // One refused name turns down the whole batch, including its other events.
    if (!refusedName_.empty() && event.value("name", "") == refusedName_) return Status(400);
  }
  return Status(200);
}

void AnalyticsCollector::Script(std::vector<Reply> replies) {
  std::lock_guard lock(mutex_);
  // Replaces replies left over from an earlier script.
  script_.assign(replies.begin(), replies.end());
}

void AnalyticsCollector::RefuseEventsNamed(std::string name) {
  std::lock_guard lock(mutex_);
  refusedName_ = std::move(name);
}

void AnalyticsCollector::RefuseBatchesLargerThan(int events) {
  std::lock_guard lock(mutex_);
  largestBatch_ = events;
}

void AnalyticsCollector::DelayAnswers(std::chrono::milliseconds shortest, std::chrono::milliseconds longest) {
  std::lock_guard lock(mutex_);
  shortestDelay_ = shortest;
  longestDelay_ = longest;
}

std::vector<AnalyticsCollector::Request> AnalyticsCollector::requests() {
  std::lock_guard lock(mutex_);
  // Returns a copy, so the caller can go through it while connections add more.
  return requests_;
}

bool AnalyticsCollector::WaitForRequests(int count, std::chrono::milliseconds patience) {
  std::unique_lock lock(mutex_);
  // Counts the requests recorded since the collector was made, not those since this call.
  return arrived_.wait_for(lock, patience, [&] { return static_cast<int>(requests_.size()) >= count; });
}

std::vector<AnalyticsCollector::Json> AnalyticsCollector::deliveredEvents() {
  std::vector<Json> events;
  for (const Request& request : requests()) {
    if (request.status < 200 || request.status >= 300) continue;
    for (const Json& event : request.body["events"]) events.push_back(event);
  }
  return events;
}

std::vector<AnalyticsCollector::Json> AnalyticsCollector::uniqueEvents() {
  std::vector<Json> unique;
  std::set<std::string> seen;
  for (Json& event : deliveredEvents()) {
    // A batch sent again after it had been accepted is delivered twice; the first copy of each id
    // is kept, in order of arrival.
    if (seen.insert(event.value("id", "")).second) unique.push_back(std::move(event));
  }
  return unique;
}

}  // namespace test_support
