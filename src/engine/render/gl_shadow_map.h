// GlShadowMap: the depth of the scene seen from the key light, for the lit shader's shadows, with
// the part that stays still kept apart.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/bounds.h"
#include "engine/render/shadow_footprint.h"

namespace engine {

class GlShadowMap {
 public:
  // What a frame's look-ups read: the depth of the casters that stay still, kept in a texture of its
  // own and redrawn only when they change, or the whole map, a copy of that with the moving casters
  // drawn over it.
  enum class Part { Still, Whole };

  // Two square depth textures of `size` texels with comparison on; none, with `error`, where the
  // driver cannot draw into them.
  static std::unique_ptr<GlShadowMap> Create(int size, std::string& error);
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  int size() const { return size_; }
  // Draws go into `part` from here (its viewport set) until End, which gives the framebuffer and
  // viewport that were there before back. The still part starts cleared; the whole map starts as a
  // copy of the still part inside `refresh` (texels) and keeps what it held outside.
  void Begin(Part part, const PixelBox& refresh = {});
  void End();
  // The part that BindTexture binds.
  void Sample(Part part) { sampled_ = part; }
  Part sampled() const { return sampled_; }
  void BindTexture(int unit) const;

  // An orthographic view along `lightDirection` (the way the light travels) that holds `scene`.
  static Mat4 LightViewProjection(const Vec3& lightDirection, const Bounds& scene);
  // From the light's clip space to the map's texture coordinates and depth, all in [0, 1].
  static Mat4 TextureMatrix(const Mat4& lightViewProjection);

 private:
  struct Target {
    GLuint texture = 0;
    GLuint framebuffer = 0;
  };
  GlShadowMap(int size, Target still, Target whole) : size_(size), still_(still), whole_(whole) {}
  static bool MakeTarget(int size, Target& target, std::string& error);
  static void Free(Target& target);

  int size_;
  Target still_;
  Target whole_;
  Part sampled_ = Part::Still;
  GLint previousFramebuffer_ = 0;
  GLint previousViewport_[4] = {0, 0, 0, 0};
};

}  // namespace engine
