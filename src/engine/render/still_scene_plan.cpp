// StillScenePlan: decides each frame whether the kept picture of the still meshes can be copied,
// must be drawn again, or is not worth keeping while the view keeps changing.
#include "engine/render/still_scene_plan.h"

namespace engine {

StillScenePlan::Step StillScenePlan::Plan(const View& view, const std::vector<const MeshRenderer*>& still,
                                          std::uint64_t stillShadows) {
  if (view != view_) {
    // Remembered, not kept: the next frame keeps it if it sees the same.
    kept_ = false;
    view_ = view;
    return Step::DrawAll;
  }
  if (kept_ && still == still_ && stillShadows == stillShadows_) return Step::Copy;
  kept_ = true;
  still_ = still;
  stillShadows_ = stillShadows;
  ++builds_;
  return Step::Build;
}

}  // namespace engine
