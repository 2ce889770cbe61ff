// StillScenePlan: decides each frame whether the kept picture of the still meshes can be copied,
// needs a few meshes mended, must be drawn again, or is not worth keeping while the view changes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/bounds.h"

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

  // A still opaque mesh and the box it fills in the world.
  struct Mesh {
    const MeshRenderer* renderer;
    Bounds bounds;
    friend bool operator==(const Mesh& a, const Mesh& b) { return a.renderer == b.renderer; }
  };

  enum class Step {
    Copy,     // the kept picture holds these meshes in this view
    Mend,     // a few meshes came or went: draw the kept picture again around them (changed())
    Build,    // draw the still meshes into the kept picture, then copy it
    DrawAll,  // the view changed since the frame before: draw everything
  };

  // Meshes that come or go together at most, for the kept picture to be mended rather than drawn.
  static constexpr std::size_t kMostMended = 6;

  // `still`: the still opaque meshes of this frame, in the order they are drawn; `stillShadows`:
  // which drawing of the shadow map's still part they are lit with. A view is kept once it held
  // for two frames in a row, so a moving camera or light costs no keeping; in a view that holds, a
  // change of the still meshes is mended or drawn into the kept picture at once. A still mesh
  // cannot change and stay still, so a change of the still meshes is one that came or went, and
  // so is the only change of the still shadows in a view that holds.
  Step Plan(const View& view, const std::vector<Mesh>& still, std::uint64_t stillShadows);
  // The kept picture is gone (its target was lost or not drawn into).
  void Forget() { kept_ = false; }
  // After Mend: where the meshes that came and went are, the ones gone where they were.
  const std::vector<Bounds>& changed() const { return changed_; }
  int buildCount() const { return builds_; }
  int mendCount() const { return mends_; }

 private:
  bool FindChanged(const std::vector<Mesh>& still);

  View view_;
  std::vector<Mesh> still_;
  std::uint64_t stillShadows_ = 0;
  bool kept_ = false;
  std::vector<Bounds> changed_;
  int builds_ = 0;
  int mends_ = 0;
};

}  // namespace engine
