// StillScenePlan: decides each frame whether the kept picture of the still meshes can be copied,
// mended, drawn again, or is not worth keeping while the view keeps changing.
#include "engine/render/still_scene_plan.h"

#include <algorithm>

namespace engine {

StillScenePlan::Step StillScenePlan::Plan(const View& view, const std::vector<Mesh>& still,
                                          std::uint64_t stillShadows) {
  if (view != view_) {
    // Remembered, not kept: the next frame keeps it if it sees the same.
    kept_ = false;
    view_ = view;
    return Step::DrawAll;
  }
  if (kept_ && still == still_ && stillShadows == stillShadows_) return Step::Copy;
  const bool mend = kept_ && FindChanged(still);
  kept_ = true;
  still_ = still;
  stillShadows_ = stillShadows;
  ++(mend ? mends_ : builds_);
  return mend ? Step::Mend : Step::Build;
}

// The meshes in one list and not in the other, if there are few enough of them to mend.
bool StillScenePlan::FindChanged(const std::vector<Mesh>& still) {
  changed_.clear();
  const auto gather = [this](const std::vector<Mesh>& from, const std::vector<Mesh>& notIn) {
    for (const Mesh& mesh : from) {
      if (std::find(notIn.begin(), notIn.end(), mesh) != notIn.end()) continue;
      if (changed_.size() == kMostMended) return false;
      changed_.push_back(mesh.bounds);
    }
    return true;
  };
  return gather(still_, still) && gather(still, still_) && !changed_.empty();
}

}  // namespace engine
