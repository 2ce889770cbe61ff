// Callback<>: a multicast list of argument-less (or typed) functions, removable by target.
#pragma once

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// How many subscriptions all the Callbacks of the process hold now: a count that grows from level
// to level is a subscriber that was never taken off.
class CallbackSubscriptions {
 public:
  static int Count() { return count_.load(std::memory_order_relaxed); }

 private:
  template <class... Args>
  friend class Callback;

  // One per stored subscription, copies included.
  struct Token {
    Token() { count_.fetch_add(1, std::memory_order_relaxed); }
    Token(const Token&) : Token() {}
    Token& operator=(const Token&) { return *this; }
    ~Token() { count_.fetch_sub(1, std::memory_order_relaxed); }
  };

  static inline std::atomic<int> count_{0};
};

template <class... Args>
class Callback {
 public:
  using Function = std::function<void(Args...)>;

  // Subscribes a member function; Remove with the same target and method takes it off.
  template <class T>
  void Add(T* target, void (T::*method)(Args...)) {
    entries_.push_back({target, MethodKey(method), [target, method](Args... args) { (target->*method)(args...); }, {}});
  }
  template <class T>
  void Remove(T* target, void (T::*method)(Args...)) {
    RemoveLast(target, MethodKey(method));
  }

  // Subscribes any function under an owner key; Remove(owner) takes off all of the owner's.
  void Add(const void* owner, Function function) { entries_.push_back({owner, {}, std::move(function), {}}); }
  void Remove(const void* owner) {
    std::erase_if(entries_, [owner](const Entry& e) { return e.target == owner && e.method.empty(); });
  }

  // Subscribers added or removed while firing take effect from the next Fire.
  void Fire(Args... args) const {
    std::vector<Function> snapshot;
    snapshot.reserve(entries_.size());
    for (const auto& entry : entries_) snapshot.push_back(entry.function);
    for (const auto& function : snapshot) function(args...);
  }

  bool HasSubscribers() const { return !entries_.empty(); }
  int SubscriberCount() const { return static_cast<int>(entries_.size()); }
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    const void* target;
    std::string method;
    Function function;
    CallbackSubscriptions::Token counted;
  };

  template <class M>
  static std::string MethodKey(M method) {
    std::string key(sizeof(M), '\0');
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }

  void RemoveLast(const void* target, const std::string& method) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->target == target && it->method == method) {
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }

  std::vector<Entry> entries_;
};

}  // namespace engine
