// StillScenePlan: decides each frame whether the kept picture of the still meshes can be copied,
// must be drawn again, or is not worth keeping while the view keeps changing.
#include "engine/render/still_scene_plan.h"

namespace engine {

StillScenePlan::Step StillScenePlan::Plan(const View& view, const std::vector<const MeshRenderer*>& still) {
  const bool same = view == view_ && still == still_;
  if (same && kept_) return Step::Copy;
  if (same) {
    kept_ = true;
    ++builds_;
    return Step::Build;
  }
  // Remembered, not kept: the next frame builds if it sees the same.
  kept_ = false;
  view_ = view;
  still_ = still;
  return Step::DrawAll;
}

}  // namespace engine
