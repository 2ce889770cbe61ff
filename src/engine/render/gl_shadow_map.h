// GlShadowMap: the depth of the scene seen from the key light, for the lit shader's shadows.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/bounds.h"

namespace engine {

class GlShadowMap {
 public:
  // A square depth texture of `size` texels with comparison on; none, with `error`, where the
  // driver cannot draw into it.
  static std::unique_ptr<GlShadowMap> Create(int size, std::string& error);
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  int size() const { return size_; }
  // Draws go into the map from here (its viewport, its depth cleared) until End, which gives the
  // framebuffer and viewport that were there before back.
  void Begin();
  void End();
  void BindTexture(int unit) const;

  // An orthographic view along `lightDirection` (the way the light travels) that holds `scene`.
  static Mat4 LightViewProjection(const Vec3& lightDirection, const Bounds& scene);
  // From the light's clip space to the map's texture coordinates and depth, all in [0, 1].
  static Mat4 TextureMatrix(const Mat4& lightViewProjection);

 private:
  GlShadowMap(int size, GLuint texture, GLuint framebuffer)
      : size_(size), texture_(texture), framebuffer_(framebuffer) {}

  int size_;
  GLuint texture_;
  GLuint framebuffer_;
  GLint previousFramebuffer_ = 0;
  GLint previousViewport_[4] = {0, 0, 0, 0};
};

}  // namespace engine
