// Starting, suspending, resuming and stopping the timed sequences of a world.
#include "engine/core/sequence_scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/component.h"

namespace engine {

SequenceHandle::SequenceHandle(SequenceScheduler& scheduler, SequenceId id) : scheduler_(&scheduler), id_(id) {}

bool SequenceHandle::IsRunning() const {
  SequenceScheduler* scheduler = scheduler_.Get();
  return scheduler && scheduler->IsRunning(id_);
}

void SequenceHandle::Stop() {
  if (SequenceScheduler* scheduler = scheduler_.Get()) scheduler->Stop(id_);
}

SequenceScheduler::~SequenceScheduler() {
  // Frames are destroyed here; their locals may not reach back into the scheduler.
  auto tasks = std::move(tasks_);
  tasks.clear();
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
  if (!sequence.IsValid() || sequence.IsDone()) return {};
  auto task = std::make_unique<SequenceTask>();
  task->id = nextId_++;
  task->scheduler = this;
  task->owner = &owner;
  task->resumePoint = sequence.handle();
  sequence.handle().promise().task = task.get();
  task->root = std::move(sequence);
  const SequenceId id = task->id;
  SequenceTask& started = *task;
  tasks_.emplace(id, std::move(task));
  ++owner.runningSequences_;
  Run(started);
  return SequenceHandle(*this, id);
}

void SequenceScheduler::Run(SequenceTask& task) {
  const SequenceId id = task.id;
  task.wait = SequenceWait::None;
  task.running = true;
  task.resumePoint.resume();
  // The task may have been erased while running only if its frame was not on the stack, which
  // Stop() guarantees by deferring; so it is still here.
  auto it = tasks_.find(id);
  assert(it != tasks_.end());
  SequenceTask& ran = *it->second;
  ran.running = false;
  if (ran.root.IsDone() || ran.stopRequested) Erase(id);
}

void SequenceScheduler::Stop(SequenceId id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  if (it->second->running) {
    it->second->stopRequested = true;
    return;
  }
  Erase(id);
}

void SequenceScheduler::StopAllOf(const Component& owner) {
  if (owner.runningSequences_ == 0) return;
  std::vector<SequenceId> ids;
  for (const auto& [id, task] : tasks_) {
    if (task->owner == &owner) ids.push_back(id);
  }
  for (SequenceId id : ids) Stop(id);
}

void SequenceScheduler::ReleaseSpareCapacity() {
  tasks_.rehash(0);
  stepWaits_.shrink_to_fit();
  // A queue's copy holds only what it needs.
  decltype(timeWaits_) fitted(timeWaits_);
  std::swap(timeWaits_, fitted);
}

void SequenceScheduler::Erase(SequenceId id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  // Unlink first: destroying the frame runs destructors that may stop other sequences.
  std::unique_ptr<SequenceTask> task = std::move(it->second);
  tasks_.erase(it);
  --task->owner->runningSequences_;
  task.reset();
}

void SequenceScheduler::SuspendForTime(SequenceTask& task, std::coroutine_handle<> point, Micros delay) {
  task.resumePoint = point;
  if (task.stopRequested) return;
  task.wait = SequenceWait::Time;
  task.resumeAt = (clock_.inPhysicsStep ? clock_.fixedTime : clock_.time) + std::max<Micros>(delay, 0);
  task.waitOrder = nextWaitOrder_++;
  timeWaits_.push({task.resumeAt, task.waitOrder, task.id});
}

void SequenceScheduler::SuspendForPhysicsStep(SequenceTask& task, std::coroutine_handle<> point) {
  task.resumePoint = point;
  if (task.stopRequested) return;
  task.wait = SequenceWait::PhysicsStep;
  task.waitOrder = nextWaitOrder_++;
  stepWaits_.push_back({0, task.waitOrder, task.id});
}

void SequenceScheduler::ResumePhysicsStepWaiters() {
  // Registration order is the order of the list; waits begun while resuming go to the next step.
  Resume(std::exchange(stepWaits_, {}));
}

void SequenceScheduler::ResumeTimeWaiters() {
  // Everything due is taken out first, so waits begun while resuming (even Wait(0)) go to a later
  // frame. Entries of stopped tasks are dropped here as they come due.
  std::vector<PendingWait> due;
  while (!timeWaits_.empty() && timeWaits_.top().resumeAt <= clock_.time) {
    due.push_back(timeWaits_.top());
    timeWaits_.pop();
  }
  Resume(due);
}

void SequenceScheduler::Resume(const std::vector<PendingWait>& due) {
  for (const PendingWait& wait : due) {
    auto it = tasks_.find(wait.id);
    // A task that ended, or that was resumed and waits again, is past this wait.
    if (it == tasks_.end() || it->second->waitOrder != wait.order || it->second->wait == SequenceWait::None) continue;
    Run(*it->second);
  }
}

}  // namespace engine
