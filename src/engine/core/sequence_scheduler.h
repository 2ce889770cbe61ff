// SequenceScheduler: runs the timed sequences of one world, and SequenceHandle, which stops one.
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/core/game_clock.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace engine {

class Component;
class SequenceScheduler;

using SequenceId = std::uint64_t;

enum class SequenceWait { None, Time, PhysicsStep };

struct SequenceTask {
  SequenceId id = 0;
  SequenceScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  Sequence root;
  std::coroutine_handle<> resumePoint;  // innermost suspended frame
  SequenceWait wait = SequenceWait::None;
  Micros resumeAt = 0;
  std::uint64_t waitOrder = 0;  // order of registration, for stable resumption
  bool running = false;
  bool stopRequested = false;
};

// Names a started sequence; empty when the start was refused. Stop() is safe at any time, also
// after the sequence ended or the world is gone.
class [[nodiscard("keep the handle to stop the sequence; discard a one-shot's with std::ignore")]] SequenceHandle {
 public:
  SequenceHandle() = default;
  SequenceHandle(SequenceScheduler & scheduler, SequenceId id);

  bool IsRunning() const;
  void Stop();
  explicit operator bool() const { return IsRunning(); }
  SequenceId id() const { return id_; }

 private:
  Ref<SequenceScheduler> scheduler_;
  SequenceId id_ = 0;
};

class SequenceScheduler : public Object {
 public:
  explicit SequenceScheduler(const GameClock& clock) : clock_(clock) {}
  ~SequenceScheduler() override;

  // Runs `sequence` at once up to its first wait; owned by (and ended with) `owner`.
  SequenceHandle Start(Component& owner, Sequence sequence);
  // A suspended sequence ends at once; the running one at its next wait.
  void Stop(SequenceId id);
  void StopAllOf(const Component& owner);
  bool IsRunning(SequenceId id) const { return tasks_.contains(id); }
  int RunningCount() const { return static_cast<int>(tasks_.size()); }
  // Gives back the room its busiest moment left in its tables.
  void ReleaseSpareCapacity();

  // Called by the world's frame: resume sequences whose physics step or time has come. Waits
  // registered during a pass resume in a later pass.
  void ResumePhysicsStepWaiters();
  void ResumeTimeWaiters();

  // Used by the awaitables.
  void SuspendForTime(SequenceTask& task, std::coroutine_handle<> point, Micros delay);
  void SuspendForPhysicsStep(SequenceTask& task, std::coroutine_handle<> point);

 private:
  // A registered wait; stale once its task ended or waits again (waitOrder differs).
  struct PendingWait {
    Micros resumeAt;
    std::uint64_t order;
    SequenceId id;
    bool operator>(const PendingWait& other) const {
      return resumeAt != other.resumeAt ? resumeAt > other.resumeAt : order > other.order;
    }
  };

  void Run(SequenceTask& task);
  void Resume(const std::vector<PendingWait>& due);
  void Erase(SequenceId id);

  const GameClock& clock_;
  std::unordered_map<SequenceId, std::unique_ptr<SequenceTask>> tasks_;
  std::priority_queue<PendingWait, std::vector<PendingWait>, std::greater<>> timeWaits_;
  std::vector<PendingWait> stepWaits_;
  SequenceId nextId_ = 1;
  std::uint64_t nextWaitOrder_ = 1;
};

}  // namespace engine
