// Hiding companion objects.
#include "game/items/disabler.h"

#include "engine/core/scene_object.h"

namespace game {

// Switches off the listed companions along with this component, passing over empty references in
// the list.
void Disabler::OnDisable() {
  for (const engine::Ref<engine::SceneObject>& object : sceneObjects) {
    if (object) object->SetActive(false);
  }
}

}  // namespace game
