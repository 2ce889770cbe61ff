// The coroutine machinery of Sequence and its awaitables.
#include "engine/core/sequence.h"

#include <cstdio>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/sequence_scheduler.h"

namespace engine {

// Transfers control between nested coroutines and hands waits to the scheduler. Awaiting a
// Sequence records the parent as its continuation and starts the child directly; when the child
// finishes, control returns to that parent, or to whoever resumed the task if there is none. Wait
// and NextPhysicsStep find the scheduler through the task pointer in the promise.
std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle finished) noexcept {
  if (auto parent = finished.promise().continuation) return parent;
  return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() const noexcept {
  try {
    // Rethrown only to recover the exception's type and message for the log.
    throw;
  } catch (const std::exception& error) {
    Log::Error(std::string("a timed sequence threw an exception, which sequences must not do: ") + error.what());
  } catch (...) {
    Log::Error("a timed sequence threw an exception, which sequences must not do");
  }
  std::terminate();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
  handle_.promise().continuation = parent;
  // The child needs the task pointer before it runs, as its own waits read it.
  handle_.promise().task = parent.promise().task;
  return handle_;
}

void Wait::await_suspend(Sequence::Handle waiting) const {
  SequenceTask* task = waiting.promise().task;
  task->scheduler->SuspendForTime(*task, waiting, micros);
}

void NextPhysicsStep::await_suspend(Sequence::Handle waiting) const {
  SequenceTask* task = waiting.promise().task;
  task->scheduler->SuspendForPhysicsStep(*task, waiting);
}

}  // namespace engine
