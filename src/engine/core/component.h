// Component: behaviour attached to a scene object, with lifecycle hooks called by the world.
//
// Hooks, in the order they first run: RequireReferences (checks the authored references; see
// reference_check.h), Awake (created, once the object is active in the scene),
// OnEnable (each time it becomes enabled and active), Start (once, before its first physics step
// or frame), FixedUpdate (every physics step), Update (every frame), OnDisable, OnDestroy.
// Hooks are public so that the world can detect overrides; only the world calls them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/core/sequence_scheduler.h"

namespace engine {

class Collider;
class ReferenceCheck;
class SceneObject;
class Transform;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& sceneObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  // Calls OnEnable or OnDisable when the object is active in the scene.
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // Runs `sequence` at once up to its first wait. Refused (with a warning, empty handle) when the
  // object is not active in the scene. Ends when the object is deactivated or destroyed.
  // A one-shot sequence that nothing stops discards the handle with std::ignore.
  SequenceHandle StartSequence(Sequence sequence);
  // Stops the sequence and clears the handle.
  void StopSequence(SequenceHandle& handle);
  void StopAllSequences();

  template <class T>
  T* GetComponent() const;

  virtual void RequireReferences(ReferenceCheck& /*check*/) const {}
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}

 private:
  friend class SceneObject;
  friend class SequenceScheduler;
  friend class World;

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;  // in the world's list of components to start
  bool destroyRequested_ = false;
  bool destroyed_ = false;
  bool handlesTriggers_ = false;   // overrides OnTriggerEnter
  int runningSequences_ = 0;       // kept by the scheduler, so deactivation skips components without any
  std::uint64_t attachOrder_ = 0;  // Start runs in this order among components ready in one pass
};

}  // namespace engine

#include "engine/core/scene_object.h"

template <class T>
T* engine::Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
