// Building the camera object.
#include "content/templates/camera_template.h"

#include "content/game_assets.h"
#include "engine/render/camera.h"
#include "game/camera/camera_controller.h"

namespace content {

engine::ObjectTemplate CameraTemplate(GameAssets& assets) {
  return [&assets](engine::SceneObject& root) {
    root.SetName("Camera");
    root.SetTag("MainCamera");
    auto& camera = root.AddComponent<engine::Camera>();
    auto& controller = root.AddComponent<game::CameraController>();
    controller.camera = engine::Ref<engine::Camera>(camera);
    controller.allTimeObjectReference = &assets.allTimeObjectReference;
    controller.currentSingleScriptsContainer = &assets.currentSingleScriptsContainer;
  };
}

}  // namespace content
