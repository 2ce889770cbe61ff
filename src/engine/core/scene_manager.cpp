// SceneManager: building scenes and running their load and unload operations in order.
#include "engine/core/scene_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// Builds scenes from registered builders and runs queued loads and unloads one at a time. A
// request made while the queue is empty is carried out at once; others wait. EndFrame, called once
// the frame number has moved past the one that ran the front operation, drops unloaded scenes,
// runs that operation's callbacks and then starts the next. The loaded_ flag of each scene ties
// the steps together: Build sets it, an unload clears it, and lookups and cleanup go by it.
void SceneOperation::OnCompleted(Completed callback) {
  if (done_) {
    callback(*this);
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void SceneOperation::Complete() {
  done_ = true;
  auto callbacks = std::exchange(callbacks_, {});
  for (auto& callback : callbacks) callback(*this);
}

SceneManager::SceneManager(World& world)
    : world_(world), dontDestroyOnLoad_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  dontDestroyOnLoad_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  builders_[std::move(name)] = std::move(builder);
}

Scene* SceneManager::activeScene() const {
  // A builder's new root objects belong to the scene under construction, so it takes precedence
  // over the active one.
  if (building_) return building_;
  return active_ ? active_ : dontDestroyOnLoad_.get();
}

Scene* SceneManager::FindLoadedScene(const std::string& name) const {
  for (const auto& scene : scenes_) {
    if (scene->loaded_ && scene->name_ == name) return scene.get();
  }
  return nullptr;
}

std::vector<std::string> SceneManager::LoadedSceneNames() const {
  std::vector<std::string> names;
  for (const auto& scene : scenes_) {
    if (scene->loaded_) names.push_back(scene->name_);
  }
  return names;
}

Scene* SceneManager::Build(const std::string& name) {
  auto it = builders_.find(name);
  if (it == builders_.end()) return nullptr;
  scenes_.push_back(std::make_unique<Scene>(name));
  Scene* scene = scenes_.back().get();
  // Saved and restored so that a builder that builds another scene gets its own scene back as the
  // building one.
  Scene* outer = building_;
  building_ = scene;
  const SceneBuilder& builder = it->second;
  world_.Build([&] { builder(world_); });
  building_ = outer;
  // Set only after the builder returns, so FindLoadedScene does not find a half-built scene.
  scene->loaded_ = true;
  return scene;
}

Scene* SceneManager::LoadScene(const std::string& name) {
  Scene* scene = Build(name);
  // Only a direct load can become the active scene, and only while there is none; queued loads
  // leave active_ alone.
  if (scene && !active_) active_ = scene;
  return scene;
}

bool SceneManager::WillBeLoaded(const std::string& name) const {
  auto loaded = std::count_if(scenes_.begin(), scenes_.end(),
                              [&](const auto& scene) { return scene->loaded_ && scene->name_ == name; });
  for (const Pending& pending : queue_) {
    // Operations already carried out show in the loaded_ flags, so counting them here would count
    // them twice. With one loaded copy and a waiting unload the sum is 1 - 1 = 0, so a new load is
    // accepted; once that is queued it is 1 again and another is refused.
    if (pending.executedInFrame >= 0 || pending.operation->sceneName() != name) continue;
    loaded += pending.operation->kind() == SceneOperationKind::Load ? 1 : -1;
  }
  return loaded > 0;
}

SceneOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
  if (!builders_.contains(name)) return nullptr;
  if (WillBeLoaded(name)) {
    Log::Warning(fmt::format("the scene '{}' is already loaded or loading; a second copy is not loaded", name));
    return nullptr;
  }
  queue_.push_back({std::make_shared<SceneOperation>(SceneOperationKind::Load, name)});
  if (queue_.size() == 1) Execute(queue_.front(), world_.clock().frameCount);
  return queue_.back().operation;
}

SceneOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
  if (!WillBeLoaded(name)) return nullptr;
  queue_.push_back({std::make_shared<SceneOperation>(SceneOperationKind::Unload, name)});
  if (queue_.size() == 1) Execute(queue_.front(), world_.clock().frameCount);
  return queue_.back().operation;
}

void SceneManager::Execute(Pending& pending, std::int64_t frame) {
  pending.executedInFrame = frame;
  const std::string& name = pending.operation->sceneName();
  if (pending.operation->kind() == SceneOperationKind::Load) {
    Build(name);
    return;
  }
  Scene* scene = FindLoadedScene(name);
  if (!scene) return;
  scene->loaded_ = false;
  unloadedThisFrame_ = true;
  for (SceneObject* root : world_.RootObjects()) {
    if (root->scene() == scene) world_.Destroy(*root);
  }
}

void SceneManager::EndFrame(std::int64_t frame) {
  // An operation carried out in frame 10 completes in EndFrame(11) at the earliest. The next one
  // is then stamped 11, which ends the loop.
  while (!queue_.empty() && queue_.front().executedInFrame >= 0 && queue_.front().executedInFrame < frame) {
    SceneOperationPtr operation = queue_.front().operation;
    queue_.pop_front();
    // Unloaded scenes are dropped; their objects were freed at the end of the frame that unloaded them.
    std::erase_if(scenes_, [&](const auto& scene) {
      if (scene->loaded_) return false;
      // Cleared before the scene is freed, so activeScene() falls back to the DontDestroyOnLoad
      // scene instead of a dangling pointer.
      if (active_ == scene.get()) active_ = nullptr;
      return true;
    });
    operation->Complete();
    // A callback may have queued a request on the empty queue, which ran it at once; the check for
    // a negative frame keeps it from running twice.
    if (!queue_.empty() && queue_.front().executedInFrame < 0) Execute(queue_.front(), frame);
  }
}

}  // namespace engine
