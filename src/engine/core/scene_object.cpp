// SceneObject: activation, parenting and component attachment.
#include "engine/core/scene_object.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// Maintains a tree of objects in which being active depends on an object's own flag and those of
// all its ancestors. SetActive and SetParent compare that combined state before and after their
// change, and only a difference is passed down through PropagateActivation, which has the world
// wake, enable or disable the components. Attach takes ownership of a component before announcing
// it to the world.
SceneObject::SceneObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Warning(fmt::format("layer {} of '{}' is outside 0 to 31; keeping layer {}", layer, name_, layer_));
    return;
  }
  layer_ = layer;
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* node = this; node; node = node->parent_) {
    if (!node->activeSelf_) return false;
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  // Under an inactive parent the combined state is false before and after, so only the flag
  // changes and no hooks run.
  if (activeInHierarchy() != wasActive) PropagateActivation(!wasActive);
}

void SceneObject::PropagateActivation(bool becameActive) {
  // Indexed with the size read anew each time, because a hook may attach components and reallocate
  // the vector.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& component = *components_[i];
    if (component.destroyRequested_) continue;
    if (becameActive) {
      if (!component.awoken_) {
        // While the world is building, components that have not awoken are left alone here.
        if (world_.buildDepth_ == 0) world_.Wake(component);
      } else if (component.enabled_) {
        world_.DeliverEnable(component);
      }
    } else {
      world_.DeliverDisable(component);
      world_.scheduler().StopAllOf(component);
    }
  }
  // Copied because hooks may reparent objects during the walk; the check below skips children that
  // have since moved away or been switched off. A child whose own flag is off was inactive before
  // too, so its subtree has no change to hear of.
  const auto children = children_;
  for (SceneObject* child : children) {
    if (child->activeSelf_ && child->parent_ == this) child->PropagateActivation(becameActive);
  }
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (SceneObject* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Walking up from the new parent must not meet this object, or the tree would become a cycle. A
  // null parent skips the walk and makes this a root.
  for (const SceneObject* node = parent; node; node = node->parent_) {
    if (node == this) {
      Log::Warning(fmt::format("'{}' cannot become a child of its own descendant '{}'", name_, parent->name_));
      return;
    }
  }
  // The world pose is read while the old parent still applies, since relinking changes what it is
  // derived from.
  const Vec3 position = transform_.position();
  const Quat rotation = transform_.rotation();
  const Vec3 scale = transform_.lossyScale();
  const bool wasActive = activeInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  transform_.MarkChanged();
  world_.MarkRootsChanged();
  if (parent_) {
    parent_->children_.push_back(this);
    // The list grows as it is walked, so every descendant takes over the new parent's scene. An
    // object detached to the root keeps its scene.
    std::vector<SceneObject*> subtree{this};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
      subtree[i]->scene_ = parent_->scene_;
      subtree.insert(subtree.end(), subtree[i]->children_.begin(), subtree[i]->children_.end());
    }
  }
  if (worldPositionStays) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    const Vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : Vec3(1.0f);
    // A world scale of 2 under a parent of scale 4 gives a local scale of 0.5.
    transform_.SetLocalScale(scale / parentScale);
  }
  if (activeInHierarchy() != wasActive) PropagateActivation(!wasActive);
}

void SceneObject::Attach(std::unique_ptr<Component> component, unsigned stepHooks) {
  Component& attached = *component;
  attached.owner_ = this;
  if (stepHooks & kTriggerEnter) {
    attached.handlesTriggers_ = true;
    ++triggerListeners_;
  }
  components_.push_back(std::move(component));
  world_.OnComponentAttached(attached, stepHooks);
}

}  // namespace engine
