// KickDoneCallback: the hammer's after-kick subscribers, each target and method listed at most once.
#pragma once

#include <utility>

#include "engine/core/callback.h"

namespace game {

// Adding a subscriber that is already listed moves it to the end instead of listing it twice, so a
// repeated subscription still gets one call per kick.
class KickDoneCallback {
 public:
  template <class T>
  void Add(T* target, void (T::*method)()) {
    callback_.Remove(target, method);
    callback_.Add(target, method);
  }
  template <class T>
  void Remove(T* target, void (T::*method)()) {
    callback_.Remove(target, method);
  }
  // One function per owner: a second Add for the same owner replaces the first.
  void Add(const void* owner, engine::Callback<>::Function function) {
    callback_.Remove(owner);
    callback_.Add(owner, std::move(function));
  }
  void Remove(const void* owner) { callback_.Remove(owner); }

  // In subscription order; subscribers added or removed meanwhile count from the next Fire.
  void Fire() const { callback_.Fire(); }
  bool HasSubscribers() const { return callback_.HasSubscribers(); }
  int SubscriberCount() const { return callback_.SubscriberCount(); }
  void Clear() { callback_.Clear(); }

 private:
  engine::Callback<> callback_;
};

}  // namespace game
