// SceneObject: a named node of the scene with a transform, components and children.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Scene;
class World;

class SceneObject : public Object {
 public:
  SceneObject(World& world, std::string name);
  ~SceneObject() override;

  World& world() const { return world_; }
  Scene* scene() const { return scene_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void SetLayer(int layer);  // 0 to 31

  bool activeSelf() const { return activeSelf_; }
  // True when this object's own flag and every parent's are set.
  bool activeInHierarchy() const;
  // Runs OnEnable/OnDisable down the subtree where the active-in-scene state changes;
  // deactivation ends the subtree's sequences.
  void SetActive(bool active);

  // True from Destroy until the end of the frame, when the object is freed.
  bool IsDestroying() const { return destroyRequested_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  SceneObject* FindChild(std::string_view name) const;
  // Keeps the world pose by default, as moving an object under a new parent does in an editor.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  // First component of type T (or derived from it), or none.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Searches this object, then its children depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Some component of this object handles OnTriggerEnter, enabled or not: trigger tests leave out
  // the pairs of two objects without one, since nobody would hear of them.
  bool HasTriggerListeners() const { return triggerListeners_ > 0; }

 private:
  friend class World;
  friend class SceneManager;

  enum StepHooks : unsigned { kNoStepHooks = 0, kFixedUpdate = 1, kUpdate = 2, kTriggerEnter = 4 };
  void Attach(std::unique_ptr<Component> component, unsigned stepHooks);
  void PropagateActivation(bool becameActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const;

  World& world_;
  Scene* scene_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  int triggerListeners_ = 0;  // components that handle OnTriggerEnter
};

}  // namespace engine

#include "engine/core/component.h"

namespace engine {

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& added = *component;
  unsigned hooks = kNoStepHooks;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) hooks |= kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) hooks |= kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&Component::OnTriggerEnter)>) {
    hooks |= kTriggerEnter;
  }
  Attach(std::move(component), hooks);
  return added;
}

template <class T>
T* SceneObject::GetComponent() const {
  for (const auto& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get())) return match;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
  }
  return found;
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& found, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (const auto& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get())) {
      found.push_back(match);
      if (firstOnly) return;
    }
  }
  for (const SceneObject* child : children_) {
    child->CollectInChildren(found, includeInactive, firstOnly);
    if (firstOnly && !found.empty()) return;
  }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive, true);
  return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  CollectInChildren(found, includeInactive, false);
  return found;
}

}  // namespace engine
