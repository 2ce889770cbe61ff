// RunStats: the `stats` trace event, the live counts of the world's subsystems and of the process.
#pragma once

namespace engine {
class World;
}

namespace app {

// Fields, in order: `levels` (finished so far), `objects` (scene objects), `sequences` (running),
// `voices` (audio voices alive), `particle_systems` (enabled ones on active objects),
// `subscribers` (callback subscriptions), `bodies` (collision objects in the physics world),
// `threads`, `open_files`, `heap_bytes` (live malloc bytes), `resident_bytes`. A figure the system
// does not tell is -1.
class RunStats {
 public:
  explicit RunStats(engine::World& world) : world_(world) {}

  // Emits the event when the count of finished levels differs from the last one emitted.
  void OnLevelsFinished(int finishedLevels);
  void Emit(int finishedLevels) const;

 private:
  engine::World& world_;
  int emittedFor_ = 0;
};

}  // namespace app
