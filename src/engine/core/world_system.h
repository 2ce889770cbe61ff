// WorldSystem: an engine service (input, physics, audio, rendering) that the world's frame drives.
#pragma once

namespace engine {

class World;

// Systems run in the order they were added; see docs/frame-order.md for where each hook runs.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;

  virtual void BeginFrame() {}        // input
  virtual void PhysicsStep() {}       // one physics step of Time::fixedDeltaTime
  virtual void AfterPhysicsStep() {}  // events of the step, e.g. trigger enters
  virtual void LateUpdate() {}        // after Update and the time waits, e.g. audio, UI layout
  virtual void Render() {}
  // The world was paused or resumed (World::SetPaused); devices that run on their own hold still.
  virtual void OnPauseChanged(bool /*paused*/) {}
  // A scene object is about to be freed; drop anything that points into it.
  virtual void OnObjectFreed(const class SceneObject& /*object*/) {}

 protected:
  explicit WorldSystem(World& world) : world_(world) {}
  World& world() const { return world_; }

 private:
  World& world_;
};

}  // namespace engine
