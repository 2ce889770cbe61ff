// BucketBoundsController: the basket's volume, a box spanned by marker objects, for the item checks.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/bounds.h"

namespace engine {
class SceneObject;
}

namespace game {

class CurrentPlayerScore;
class CurrentSingleScriptsContainer;

class BucketBoundsController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Registers itself as the level's basket.
  void Awake() override;
  void OnEnable() override { ConnectBounds(); }

  // The smallest box holding every marker's world position now; later moves of the markers do
  // not change it. Without markers the box is empty and holds no point.
  void ConnectBounds();
  // Edges included.
  bool IsInsideBounds(const engine::Vec3& point) const { return bounds.Contains(point); }

  std::vector<engine::Ref<engine::SceneObject>> transforms;  // markers, at least one
  CurrentSingleScriptsContainer* currentSingleScriptsContainer = nullptr;
  CurrentPlayerScore* playerScore = nullptr;
  engine::Bounds bounds;
};

}  // namespace game
