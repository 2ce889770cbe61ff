// Showing companion objects.
#include "game/items/enabler.h"

#include "engine/core/scene_object.h"

namespace game {

// Switches on the listed companions along with this component, passing over empty references in
// the list.
void Enabler::OnEnable() {
  for (const engine::Ref<engine::SceneObject>& object : sceneObjects) {
    if (object) object->SetActive(true);
  }
}

}  // namespace game
