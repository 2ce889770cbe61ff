// Building the camera object.
#include "content/templates/camera_template.h"

#include "engine/render/camera.h"

namespace content {

engine::ObjectTemplate CameraTemplate() {
  return [](engine::SceneObject& root) {
    root.SetName("Camera");
    root.SetTag("MainCamera");
    root.AddComponent<engine::Camera>();
  };
}

}  // namespace content
