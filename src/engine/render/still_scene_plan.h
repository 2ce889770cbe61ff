// StillScenePlan: decides each frame whether the kept picture of the still meshes can be copied,
// must be drawn again, or is not worth keeping while the view keeps changing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

class MeshRenderer;

class StillScenePlan {
 public:
  // All that the still meshes' pixels depend on besides the meshes themselves.
  struct View {
    glm::ivec2 size{0};
    Mat4 viewProjection{1.0f};
    Vec3 cameraPosition{0.0f};
    Vec3 lightDirection{0.0f};
    Color lightColor;
    Color fillColor;
    Color skyAmbientColor;
    Color groundAmbientColor;
    Color clearColor;
    float exposure = 0.0f;
    bool shadowed = false;
    Mat4 shadowMatrix{1.0f};
    friend bool operator==(const View&, const View&) = default;
  };

  enum class Step {
    Copy,     // the kept picture holds these meshes in this view
    Build,    // draw the still meshes into the kept picture, then copy it
    DrawAll,  // the view changed since the frame before: draw everything
  };

  // `still`: the still opaque meshes of this frame, in the order they are drawn; `stillShadows`:
  // which drawing of the shadow map's still part they are lit with. A view is kept once it held
  // for two frames in a row, so a moving camera or light costs no keeping; in a view that holds, a
  // change of the still meshes or their shadows is drawn into the kept picture at once.
  Step Plan(const View& view, const std::vector<const MeshRenderer*>& still, std::uint64_t stillShadows);
  // The kept picture is gone (its target was lost or not drawn into).
  void Forget() { kept_ = false; }
  int buildCount() const { return builds_; }

 private:
  View view_;
  std::vector<const MeshRenderer*> still_;
  std::uint64_t stillShadows_ = 0;
  bool kept_ = false;
  int builds_ = 0;
};

}  // namespace engine
