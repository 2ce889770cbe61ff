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
    std::uint64_t stillShadows = 0;  // which drawing of the shadow map's still part
    friend bool operator==(const View&, const View&) = default;
  };

  enum class Step {
    Copy,     // the kept picture holds these meshes in this view
    Build,    // draw the still meshes into the kept picture, then copy it
    DrawAll,  // the view or the still meshes changed since the frame before: draw everything
  };

  // `still`: the still opaque meshes of this frame, in the order they are drawn. Build comes once
  // the same view and meshes held for two frames in a row, so a moving camera costs no keeping.
  Step Plan(const View& view, const std::vector<const MeshRenderer*>& still);
  // The kept picture is gone (its target was lost or not drawn into).
  void Forget() { kept_ = false; }
  int buildCount() const { return builds_; }

 private:
  View view_;
  std::vector<const MeshRenderer*> still_;
  bool kept_ = false;
  int builds_ = 0;
};

}  // namespace engine
