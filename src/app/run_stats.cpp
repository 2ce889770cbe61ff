// RunStats: each count read from its own subsystem, the process figures from ProcessUsage.
#include "app/run_stats.h"

#include "app/process_usage.h"
#include "engine/audio/audio_system.h"
#include "engine/core/callback.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/render/particle_simulation_system.h"

namespace app {

// Gathers live counts from the world, its systems and the process into one `stats` event.
// OnLevelsFinished may be called repeatedly with the same count, because it emits only on a
// change; the remembered count starts at 0, so nothing is sent before a first level is finished.
// Emit can also be called directly and leaves that memory alone.
void RunStats::OnLevelsFinished(int finishedLevels) {
  if (finishedLevels == emittedFor_) return;
  emittedFor_ = finishedLevels;
  Emit(finishedLevels);
}

void RunStats::Emit(int finishedLevels) const {
  const auto* audio = world_.GetSystem<engine::AudioSystem>();
  const auto* particles = world_.GetSystem<engine::ParticleSimulationSystem>();
  const auto* physics = world_.GetSystem<engine::PhysicsSystem>();
  const ProcessUsage process = ProcessUsage::Now();
  engine::TraceFields fields;
  fields["levels"] = finishedLevels;
  fields["objects"] = world_.ObjectCount();
  fields["sequences"] = world_.scheduler().RunningCount();
  // A world without the system reports -1, which keeps it apart from a system with nothing alive,
  // reported as 0.
  fields["voices"] = audio ? audio->backend().VoiceCount() : -1;
  fields["particle_systems"] = particles ? static_cast<int>(particles->Systems().size()) : -1;
  fields["subscribers"] = engine::CallbackSubscriptions::Count();
  fields["bodies"] = physics ? physics->CollisionObjectCount() : -1;
  fields["threads"] = process.threads;
  fields["open_files"] = process.openFiles;
  fields["heap_bytes"] = process.heapBytes;
  fields["resident_bytes"] = process.residentBytes;
  engine::Trace::Emit("stats", std::move(fields));
}

}  // namespace app
