// World: object creation and destruction, the lifecycle hooks and the frame (docs/frame-order.md).
#include "engine/core/world.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <fmt/format.h>
#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/core/reference_check.h"

namespace engine {
namespace {
// Takes components from attachment to destruction and runs the frame that drives them. A new
// component is woken (Awake, then OnEnable), waits in pendingStart_ for Start, and only after that
// gets FixedUpdate and Update. RunFrame orders physics steps, starts, updates, sequences and
// systems. Destroy only queues; SweepDestroyed later delivers the closing hooks, takes the raw
// pointers out of the work lists and then frees the objects, which objects_ owns.
World* currentWorld = nullptr;
}  // namespace

World::World() : previousCurrent_(currentWorld), scheduler_(clock_), sceneManager_(*this) { currentWorld = this; }

World::~World() {
  DestroyAll();
  if (currentWorld == this) currentWorld = previousCurrent_;
}

World* World::Current() { return currentWorld; }

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  SceneObject& created = *objects_.back();
  MarkRootsChanged();
  if (parent) {
    created.SetParent(parent, false);
  } else {
    created.scene_ = sceneManager_.activeScene();
  }
  return created;
}

void World::Build(const std::function<void()>& build) {
  ++buildDepth_;
  build();
  // The depth counts nested builds, so a template that instantiates another wakes nothing until
  // the outermost one is complete.
  --buildDepth_;
  if (buildDepth_ == 0) WakePending();
}

SceneObject& World::Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent) {
  SceneObject* root = nullptr;
  Build([&] {
    root = &CreateObject("SceneObject", parent);
    objectTemplate(*root);
  });
  return *root;
}

SceneObject& World::Instantiate(const ObjectTemplate& objectTemplate, const Vec3& position, const Quat& rotation,
                                SceneObject* parent) {
  SceneObject* root = nullptr;
  Build([&] {
    root = &CreateObject("SceneObject", parent);
    objectTemplate(*root);
    // Set inside the build, so that Awake and OnEnable already see the final pose. It replaces the
    // pose the template gave the root.
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
  });
  return *root;
}

void World::OnComponentAttached(Component& component, unsigned stepHooks) {
  if (stepHooks & SceneObject::kFixedUpdate) fixedUpdaters_.push_back(&component);
  if (stepHooks & SceneObject::kUpdate) updaters_.push_back(&component);
  component.attachOrder_ = nextAttachOrder_++;
  // The number just given is the highest so far, so appending keeps the list in attach order. The
  // flag stops DeliverEnable from queuing the component a second time.
  component.startQueued_ = true;
  pendingStart_.push_back(&component);
  if (buildDepth_ > 0) {
    pendingWake_.push_back(&component);
  } else if (component.sceneObject().activeInHierarchy()) {
    Wake(component);
  }
}

void World::Wake(Component& component) {
  if (component.awoken_ || component.destroyRequested_) return;
  // Set before the hooks run, so that a nested wake-up during Awake returns at once.
  component.awoken_ = true;
  ReferenceCheck references(component);
  component.RequireReferences(references);
  component.Awake();
  // Awake may have disabled the component or deactivated its object, so the state is read afresh
  // here.
  if (component.enabled_ && !component.destroyRequested_ && component.sceneObject().activeInHierarchy()) {
    DeliverEnable(component);
  }
}

void World::WakePending() {
  // Components added while waking (by Awake or OnEnable) join the same pass.
  for (std::size_t i = 0; i < pendingWake_.size(); ++i) {
    Component& component = *pendingWake_[i];
    // A Build called from a hook here runs its own pass over this same list and clears it.
    // Components already woken are skipped by awoken_, and this loop then finds the list empty and
    // ends.
    if (component.sceneObject().activeInHierarchy()) Wake(component);
  }
  pendingWake_.clear();
}

void World::DeliverEnable(Component& component) {
  if (component.enableDelivered_) return;
  // The flag makes OnEnable and OnDisable alternate, however often activity is reported. It
  // changes before the hook, so a hook that switches the component off again still gets its
  // matching OnDisable.
  component.enableDelivered_ = true;
  QueueStart(component);
  component.OnEnable();
}

void World::DeliverDisable(Component& component) {
  if (!component.enableDelivered_) return;
  component.enableDelivered_ = false;
  component.OnDisable();
}

void World::Destroy(SceneObject& object) {
  if (object.destroyRequested_) return;
  std::vector<SceneObject*> subtree{&object};
  // The list grows as it is walked, hence the index: an insert may move the storage. The whole
  // subtree is marked now, but only its top is queued, as the sweep walks down from there.
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    SceneObject& node = *subtree[i];
    node.destroyRequested_ = true;
    subtree.insert(subtree.end(), node.children_.begin(), node.children_.end());
  }
  MarkRootsChanged();
  destroyQueue_.emplace_back(&object);
}

void World::Destroy(Component& component) {
  if (component.destroyRequested_) return;
  componentDestroyQueue_.emplace_back(&component);
}

void World::DontDestroyOnLoad(SceneObject& object) {
  if (object.parent()) {
    Log::Warning(fmt::format("'{}' is not a root object; only root objects can survive scene changes", object.name()));
    return;
  }
  std::vector<SceneObject*> subtree{&object};
  // Children hold a scene pointer of their own, so each one has to be moved along with the root.
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->scene_ = &sceneManager_.dontDestroyOnLoadScene();
    subtree.insert(subtree.end(), subtree[i]->children_.begin(), subtree[i]->children_.end());
  }
}

const std::vector<SceneObject*>& World::RootObjects() const {
  if (!rootsChanged_) return roots_;
  rootsChanged_ = false;
  roots_.clear();
  for (const auto& object : objects_) {
    if (!object->parent_ && !object->destroyRequested_) roots_.push_back(object.get());
  }
  return roots_;
}

void World::RunPendingStarts() {
  if (pendingStart_.empty()) return;
  // Start may add or enable components; they are started in this pass too.
  startPassRunning_ = true;
  for (startCursor_ = 0; startCursor_ < pendingStart_.size(); ++startCursor_) {
    Component* component = pendingStart_[startCursor_];
    // Cleared before the check, so that a component skipped as inactive can be queued again when
    // it is next enabled.
    component->startQueued_ = false;
    if (component->started_ || !component->IsActiveAndEnabled()) continue;
    component->started_ = true;
    component->Start();
  }
  startPassRunning_ = false;
  pendingStart_.clear();
}

void World::QueueStart(Component& component) {
  if (component.started_ || component.startQueued_) return;
  component.startQueued_ = true;
  // In attach order among those still to come, so the order of Start does not depend on when
  // each component became active.
  const auto from =
      startPassRunning_ ? pendingStart_.begin() + static_cast<std::ptrdiff_t>(startCursor_) + 1 : pendingStart_.begin();
  // The search needs a sorted range and leaves the entries up to the cursor in place. With attach
  // orders 4 and 9 still to come, a component of order 6 goes between them.
  const auto at = std::upper_bound(from, pendingStart_.end(), &component, [](const Component* a, const Component* b) {
    return a->attachOrder_ < b->attachOrder_;
  });
  pendingStart_.insert(at, &component);
}

void World::RunFixedUpdates() {
  // The count is taken once, so components added during the loop wait for the next step. Indexing
  // stays valid if the list's storage moves.
  const std::size_t count = fixedUpdaters_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = fixedUpdaters_[i];
    if (component->started_ && component->IsActiveAndEnabled()) component->FixedUpdate();
  }
}

void World::RunUpdates() {
  const std::size_t count = updaters_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = updaters_[i];
    if (component->started_ && component->IsActiveAndEnabled()) component->Update();
  }
}

void World::RunPhysicsStep() {
  clock_.fixedTime += kFixedStepMicros;
  ++clock_.physicsStepCount;
  clock_.inPhysicsStep = true;
  // Starts come first, so that a component added since the last pass can take part in this step's
  // FixedUpdate.
  RunPendingStarts();
  RunFixedUpdates();
  for (auto& system : systems_) system->PhysicsStep();
  // Sequences resume once every system has stepped, but before the systems' AfterPhysicsStep.
  scheduler_.ResumePhysicsStepWaiters();
  for (auto& system : systems_) system->AfterPhysicsStep();
  clock_.inPhysicsStep = false;
}

void World::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  for (auto& system : systems_) system->OnPauseChanged(paused);
}

void World::RunFrame(Micros delta) {
  assert(!inFrame_ && "RunFrame is not re-entrant");
  inFrame_ = true;
  currentWorld = this;
  // Returns before the clock is touched, so the time spent paused is not caught up later.
  if (paused_) {
    for (auto& system : systems_) system->Render();
    inFrame_ = false;
    return;
  }
  clock_.deltaTime = std::max<Micros>(delta, 0);
  clock_.time += clock_.deltaTime;
  ++clock_.frameCount;

  for (auto& system : systems_) system->BeginFrame();
  int steps = 0;
  // With a 20 ms step, fixed time at 100 ms and game time at 150 ms, two steps run and 10 ms carry
  // over to the next frame.
  while (clock_.fixedTime + kFixedStepMicros <= clock_.time && steps < maxCatchUpSteps) {
    RunPhysicsStep();
    ++steps;
  }
  // Too far behind (a stall): skip the lost steps rather than spiral.
  if (clock_.fixedTime + kFixedStepMicros <= clock_.time) {
    // Whole steps only, so the remainder survives. With a 20 ms step and a 210 ms frame from zero,
    // three steps reach 60 ms, seven are skipped to 200 ms and 10 ms remain.
    clock_.fixedTime += (clock_.time - clock_.fixedTime) / kFixedStepMicros * kFixedStepMicros;
  }

  // Runs again for components that arrived during the steps, and for frames in which no step was
  // due.
  RunPendingStarts();
  RunUpdates();
  scheduler_.ResumeTimeWaiters();
  for (auto& system : systems_) system->LateUpdate();
  for (auto& system : systems_) system->Render();
  SweepDestroyed();
  sceneManager_.EndFrame(clock_.frameCount);
  // A second sweep, so that whatever was queued for destruction while the scene manager ended the
  // frame does not wait for the next one.
  SweepDestroyed();
  // An unloaded scene's objects are freed by now.
  if (sceneManager_.TakeUnloaded()) ReleaseSpareCapacity();
  inFrame_ = false;
}

void World::ReleaseSpareCapacity() {
  objects_.shrink_to_fit();
  pendingWake_.shrink_to_fit();
  pendingStart_.shrink_to_fit();
  fixedUpdaters_.shrink_to_fit();
  updaters_.shrink_to_fit();
  destroyQueue_.shrink_to_fit();
  componentDestroyQueue_.shrink_to_fit();
  roots_.shrink_to_fit();
  scheduler_.ReleaseSpareCapacity();
#ifdef __GLIBC__
  // What the scene freed goes back to the system too, not only the top of the heap.
  malloc_trim(0);
#endif
}

void World::SweepDestroyed() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The queues are emptied before any hook runs. What OnDisable or OnDestroy destroys lands in
    // the fresh queues and is handled by another round of the loop.
    const auto roots = std::exchange(destroyQueue_, {});
    const auto lone = std::exchange(componentDestroyQueue_, {});

    // Parents before children: each doomed tree in pre-order.
    std::vector<SceneObject*> doomed;
    for (const Ref<SceneObject>& root : roots) {
      SceneObject* object = root.Get();
      if (!object) continue;
      // If a child and then its parent were destroyed in the same frame, both are queued. The
      // child is skipped here because the parent's walk collects it, which keeps it from being
      // listed twice.
      bool coveredByAncestor = false;
      for (SceneObject* node = object->parent_; node; node = node->parent_)
        coveredByAncestor |= node->destroyRequested_;
      if (coveredByAncestor) continue;
      std::vector<SceneObject*> stack{object};
      while (!stack.empty()) {
        SceneObject* node = stack.back();
        stack.pop_back();
        // Marked again, since a child may have been attached after Destroy marked the subtree.
        node->destroyRequested_ = true;
        doomed.push_back(node);
        // Pushed in reverse so that the first child is popped first: children A and B give A,
        // everything under A, then B.
        for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) stack.push_back(*it);
      }
    }
    std::vector<Component*> dying;
    for (SceneObject* object : doomed) {
      for (const auto& component : object->components_) dying.push_back(component.get());
    }
    for (const Ref<Component>& component : lone) {
      // Components of doomed objects were collected above; adding them again would repeat their
      // hooks.
      if (component && !component->sceneObject().destroyRequested_) dying.push_back(component.Get());
    }

    // Separate passes, so that the whole group is marked before any hook runs, and every OnDisable
    // comes before the first OnDestroy. Nothing in the group is freed yet while the hooks run.
    for (Component* component : dying) component->destroyRequested_ = true;
    for (Component* component : dying) DeliverDisable(*component);
    for (Component* component : dying) {
      // A component that never had Awake gets no OnDestroy either.
      if (component->awoken_) component->OnDestroy();
    }
    for (Component* component : dying) {
      // After the hooks, so that sequences they started are covered too.
      scheduler_.StopAllOf(*component);
      component->destroyed_ = true;
    }
    auto isDestroyed = [](const Component* component) { return component->destroyed_; };
    // These lists hold plain pointers, so they must let go of the components before the owning
    // pointers free them below.
    std::erase_if(pendingStart_, isDestroyed);
    std::erase_if(pendingWake_, isDestroyed);
    std::erase_if(fixedUpdaters_, isDestroyed);
    std::erase_if(updaters_, isDestroyed);

    for (const Ref<Component>& component : lone) {
      if (!component || component->sceneObject().destroyRequested_) continue;
      if (component->handlesTriggers_) --component->sceneObject().triggerListeners_;
      auto& list = component->sceneObject().components_;
      std::erase_if(list, [&](const std::unique_ptr<Component>& owned) { return owned.get() == component.Get(); });
    }
    if (!doomed.empty()) MarkRootsChanged();
    for (SceneObject* object : doomed) {
      // Only the top of a doomed tree can have a parent that lives on; links inside the tree go
      // with it.
      if (object->parent_ && !object->parent_->destroyRequested_) std::erase(object->parent_->children_, object);
      // Systems are told while the object and its components still exist.
      for (auto& system : systems_) system->OnObjectFreed(*object);
    }
    const std::unordered_set<SceneObject*> freed(doomed.begin(), doomed.end());
    std::erase_if(objects_, [&](const std::unique_ptr<SceneObject>& object) { return freed.contains(object.get()); });
  }
}

void World::DestroyAll() {
  // OnDestroy hooks may create or destroy objects; give them a few rounds to settle.
  for (int round = 0; round < 8 && !objects_.empty(); ++round) {
    // Destroy only marks and queues, and does not rebuild the root list, so walking it directly
    // here is fine.
    for (SceneObject* root : RootObjects()) Destroy(*root);
    SweepDestroyed();
  }
  objects_.clear();
  MarkRootsChanged();
}

}  // namespace engine
