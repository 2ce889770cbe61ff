// World: owns the scene objects, scenes, sequences and systems, and runs one frame at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_clock.h"
#include "engine/core/log_once.h"
#include "engine/core/math.h"
#include "engine/core/object_template.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence_scheduler.h"
#include "engine/core/world_system.h"

namespace engine {

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world whose frame is running (or the last one created); Time reads its clock.
  static World* Current();

  // Outside a template or scene build, the new object's components wake at once as they are
  // added; inside one, they wake when the outermost build returns.
  SceneObject& CreateObject(std::string name = "SceneObject", SceneObject* parent = nullptr);
  SceneObject& Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent = nullptr);
  SceneObject& Instantiate(const ObjectTemplate& objectTemplate, const Vec3& position, const Quat& rotation,
                           SceneObject* parent = nullptr);
  // Runs `build` with components' wake-up deferred until it returns (templates, scene builders).
  void Build(const std::function<void()>& build);

  // Deferred to the end of the frame: OnDisable then OnDestroy, parents before children.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // Moves a root object out of its scene so that unloading the scene leaves it alone.
  void DontDestroyOnLoad(SceneObject& object);

  // Objects without a parent that are not being destroyed, in creation order. The list is kept
  // between calls and stays valid until objects are created, reparented or destroyed and the list
  // is asked for again: walk a copy to change the tree while walking it.
  const std::vector<SceneObject*>& RootObjects() const;
  // Between scenes: the world's lists would otherwise keep the room of the busiest scene so far.
  void ReleaseSpareCapacity();
  int ObjectCount() const { return static_cast<int>(objects_.size()); }

  SceneManager& sceneManager() { return sceneManager_; }
  SequenceScheduler& scheduler() { return scheduler_; }
  const GameClock& clock() const { return clock_; }
  // Warnings said once in this world's life (missing authored references and the like).
  LogOnce& logOnce() { return logOnce_; }

  template <class T, class... Args>
  T& AddSystem(Args&&... args);
  template <class T>
  T* GetSystem() const;

  // Advances game time by `delta` and runs everything of one frame (docs/frame-order.md).
  // Physics steps of kFixedStepMicros run as often as the time allows, at most maxCatchUpSteps.
  // While paused, a frame only draws: game time, physics, sequences, input and sound stand still.
  void RunFrame(Micros delta);
  static constexpr int maxCatchUpSteps = 3;

  // The app is out of sight or out of focus. Every system hears of each change (OnPauseChanged);
  // frames run while paused redraw the world as it stands, and it goes on from there on resuming.
  void SetPaused(bool paused);
  bool IsPaused() const { return paused_; }

  // Destroys every object now (with their hooks); used at shutdown.
  void DestroyAll();

 private:
  friend class SceneObject;
  friend class Component;

  void OnComponentAttached(Component& component, unsigned stepHooks);
  void Wake(Component& component);
  void WakePending();
  void RunPendingStarts();
  void QueueStart(Component& component);
  void MarkRootsChanged() { rootsChanged_ = true; }
  void RunPhysicsStep();
  void RunFixedUpdates();
  void RunUpdates();
  void DeliverEnable(Component& component);
  void DeliverDisable(Component& component);
  void SweepDestroyed();

  GameClock clock_;
  World* previousCurrent_ = nullptr;
  SequenceScheduler scheduler_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> pendingWake_;
  // Components to start, in attach order. Those not yet active and enabled leave it when a pass
  // finds them so; OnEnable puts them back (QueueStart).
  std::vector<Component*> pendingStart_;
  std::size_t startCursor_ = 0;  // the entry being started while a pass runs
  bool startPassRunning_ = false;
  std::uint64_t nextAttachOrder_ = 0;
  std::vector<Component*> fixedUpdaters_;
  std::vector<Component*> updaters_;
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  mutable std::vector<SceneObject*> roots_;
  mutable bool rootsChanged_ = true;
  int buildDepth_ = 0;
  bool inFrame_ = false;
  bool paused_ = false;
  SceneManager sceneManager_;
  LogOnce logOnce_;
};

template <class T, class... Args>
T& World::AddSystem(Args&&... args) {
  auto system = std::make_unique<T>(*this, std::forward<Args>(args)...);
  T& added = *system;
  systems_.push_back(std::move(system));
  return added;
}

template <class T>
T* World::GetSystem() const {
  for (const auto& system : systems_) {
    if (auto* match = dynamic_cast<T*>(system.get())) return match;
  }
  return nullptr;
}

}  // namespace engine
