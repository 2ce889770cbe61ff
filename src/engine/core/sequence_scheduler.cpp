// Starting, suspending, resuming and stopping the timed sequences of a world.
#include "engine/core/sequence_scheduler.h"

#include <algorithm>
#include <cassert>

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
  std::vector<SequenceId> ids;
  for (const auto& [id, task] : tasks_) {
    if (task->owner == &owner) ids.push_back(id);
  }
  for (SequenceId id : ids) Stop(id);
}

void SequenceScheduler::Erase(SequenceId id) {
  auto it = tasks_.find(id);
  if (it == tasks_.end()) return;
  // Unlink first: destroying the frame runs destructors that may stop other sequences.
  std::unique_ptr<SequenceTask> task = std::move(it->second);
  tasks_.erase(it);
  task.reset();
}

void SequenceScheduler::SuspendForTime(SequenceTask& task, std::coroutine_handle<> point, Micros delay) {
  task.resumePoint = point;
  if (task.stopRequested) return;
  task.wait = SequenceWait::Time;
  task.resumeAt = (clock_.inPhysicsStep ? clock_.fixedTime : clock_.time) + std::max<Micros>(delay, 0);
  task.waitOrder = nextWaitOrder_++;
}

void SequenceScheduler::SuspendForPhysicsStep(SequenceTask& task, std::coroutine_handle<> point) {
  task.resumePoint = point;
  if (task.stopRequested) return;
  task.wait = SequenceWait::PhysicsStep;
  task.waitOrder = nextWaitOrder_++;
}

void SequenceScheduler::ResumePhysicsStepWaiters() {
  std::vector<std::pair<std::uint64_t, SequenceId>> due;
  for (const auto& [id, task] : tasks_) {
    if (task->wait == SequenceWait::PhysicsStep) due.emplace_back(task->waitOrder, id);
  }
  std::ranges::sort(due);
  std::vector<SequenceId> ids;
  for (const auto& entry : due) ids.push_back(entry.second);
  Resume(std::move(ids));
}

void SequenceScheduler::ResumeTimeWaiters() {
  struct Due {
    Micros resumeAt;
    std::uint64_t order;
    SequenceId id;
    auto operator<=>(const Due&) const = default;
  };
  std::vector<Due> due;
  for (const auto& [id, task] : tasks_) {
    if (task->wait == SequenceWait::Time && task->resumeAt <= clock_.time)
      due.push_back({task->resumeAt, task->waitOrder, id});
  }
  std::ranges::sort(due);
  std::vector<SequenceId> ids;
  for (const Due& entry : due) ids.push_back(entry.id);
  Resume(std::move(ids));
}

void SequenceScheduler::Resume(std::vector<SequenceId> ids) {
  // Remember which wait each task was in: a task that was stopped, or resumed and suspended
  // again by someone else in this pass, must not run twice.
  std::vector<std::uint64_t> orders;
  orders.reserve(ids.size());
  for (SequenceId id : ids) orders.push_back(tasks_.at(id)->waitOrder);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    auto it = tasks_.find(ids[i]);
    if (it == tasks_.end() || it->second->waitOrder != orders[i] || it->second->wait == SequenceWait::None) continue;
    Run(*it->second);
  }
}

}  // namespace engine
