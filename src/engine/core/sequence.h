// Sequence: a timed sequence written as a C++20 coroutine, with the waits it may co_await.
//
//   Sequence Blink() {
//     for (;;) { lamp.SetActive(!lamp.activeSelf()); co_await Wait(0.5); }
//   }
//   handle = StartSequence(Blink());
//
// A Sequence does nothing until it is started on a component; it then runs at once up to its
// first wait. A Sequence may co_await another Sequence, which runs inside the same task.
#pragma once

#include <coroutine>
#include <utility>

#include "engine/core/game_clock.h"

namespace engine {

struct SequenceTask;

class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;  // the awaiting sequence, if nested
    SequenceTask* task = nullptr;          // the task this frame runs in

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    [[noreturn]] void unhandled_exception() const noexcept;
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept;
  ~Sequence();

  bool IsValid() const { return static_cast<bool>(handle_); }
  bool IsDone() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  // Nesting: runs this sequence inside the awaiting one's task.
  bool await_ready() const noexcept { return IsDone(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// co_await Wait(seconds): resumes on the first frame whose game time is at or after the time
// the wait began plus `seconds`, and never in the frame it began.
struct Wait {
  explicit Wait(double waitSeconds) : micros(ToMicros(waitSeconds)) {}
  Micros micros;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle waiting) const;
  void await_resume() const noexcept {}
};

// co_await NextPhysicsStep(): resumes right after the next physics step.
struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle waiting) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
