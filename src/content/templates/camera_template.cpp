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
    // The viewpoints are framed for a 9:16 portrait screen; narrower phones see more above and
    // below instead of losing the belt's ends, the basket or the forge at the sides.
    camera.SetWidthFitAspect(9.0f / 16.0f);
    auto& controller = root.AddComponent<game::CameraController>();
    controller.camera = engine::Ref<engine::Camera>(camera);
    controller.allTimeObjectReference = &assets.allTimeObjectReference;
    controller.currentSingleScriptsContainer = &assets.currentSingleScriptsContainer;
  };
}

}  // namespace content
