// SceneManager: named scene builders, loaded and unloaded additively; one operation at a time.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;
class World;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  bool IsLoaded() const { return loaded_; }

 private:
  friend class SceneManager;
  std::string name_;
  bool loaded_ = false;
};

enum class SceneOperationKind { Load, Unload };

// A pending load or unload. Completion callbacks run on the main thread at the end of a frame
// later than the one in which the operation was carried out.
class SceneOperation {
 public:
  using Completed = std::function<void(SceneOperation&)>;

  SceneOperation(SceneOperationKind kind, std::string sceneName) : kind_(kind), sceneName_(std::move(sceneName)) {}

  SceneOperationKind kind() const { return kind_; }
  const std::string& sceneName() const { return sceneName_; }
  bool IsDone() const { return done_; }
  // Called once the operation completes (at once when it already has).
  void OnCompleted(Completed callback);

 private:
  friend class SceneManager;
  void Complete();

  SceneOperationKind kind_;
  std::string sceneName_;
  bool done_ = false;
  std::vector<Completed> callbacks_;
};

using SceneOperationPtr = std::shared_ptr<SceneOperation>;
using SceneBuilder = std::function<void(World&)>;

// Operations run in request order: each is carried out when the one before it has completed, so
// an unload requested before a load has finished (objects gone, callbacks run) before the load
// builds anything.
class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(const std::string& name) const { return builders_.contains(name); }

  // Builds a scene at once, without an operation; used for the start scene.
  Scene* LoadScene(const std::string& name);
  // None when no builder has that name, and none (with a warning) when the scene is loaded or will
  // be once the queued operations have run: a scene is loaded once at a time.
  [[nodiscard]] SceneOperationPtr LoadSceneAsync(const std::string& name);
  // None when no scene of that name is loaded (or queued to load).
  [[nodiscard]] SceneOperationPtr UnloadSceneAsync(const std::string& name);

  // Where new root objects go: the scene being built, else the active (start) scene.
  Scene* activeScene() const;
  Scene* buildingScene() const { return building_; }
  Scene& dontDestroyOnLoadScene() { return *dontDestroyOnLoad_; }
  Scene* FindLoadedScene(const std::string& name) const;
  std::vector<std::string> LoadedSceneNames() const;

  // End of frame: completes the operation carried out in an earlier frame and starts the next.
  void EndFrame(std::int64_t frame);
  // Whether a scene was unloaded since the last call.
  bool TakeUnloaded() { return std::exchange(unloadedThisFrame_, false); }

 private:
  struct Pending {
    SceneOperationPtr operation;
    std::int64_t executedInFrame = -1;  // -1: waiting for its turn
  };

  void Execute(Pending& pending, std::int64_t frame);
  Scene* Build(const std::string& name);
  bool WillBeLoaded(const std::string& name) const;

  World& world_;
  std::map<std::string, SceneBuilder> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> dontDestroyOnLoad_;
  bool unloadedThisFrame_ = false;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  std::deque<Pending> queue_;
};

}  // namespace engine
