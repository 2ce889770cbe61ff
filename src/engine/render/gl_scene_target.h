// GlSceneTarget: an offscreen colour and depth target that the 3D scene is drawn into, smaller than
// the screen where the renderer asks, and the pass that puts it on the screen with smoothed edges.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class GlShader;

class GlSceneTarget {
 public:
  // None, with `error`, where the driver cannot draw into a colour texture with a depth buffer.
  static std::unique_ptr<GlSceneTarget> Create(std::string& error);
  ~GlSceneTarget();
  GlSceneTarget(const GlSceneTarget&) = delete;
  GlSceneTarget& operator=(const GlSceneTarget&) = delete;

  // The size the scene is drawn at for a screen of `screen` pixels at `scale` of its size (kept
  // within 0.25 and 1), at least one pixel along each side.
  static glm::ivec2 SizeFor(const glm::ivec2& screen, float scale);

  // Draws go into the target (resized to `size` when it differs, its viewport set) until End,
  // which gives the framebuffer and viewport that were there before back. The depth is dropped at
  // End unless `keepDepth` says it is read again (CopyTo).
  bool Begin(const glm::ivec2& size, std::string& error);
  void End(bool keepDepth = false);
  glm::ivec2 size() const { return size_; }

  // Overwrites the colour and depth of `other`, of the same size, with this target's.
  void CopyTo(const GlSceneTarget& other) const;

  // Covers the current viewport with the target's picture through `shader`, built from the
  // composite sources (with SMOOTH, it smooths edges on the way).
  void Present(GlShader& shader) const;

 private:
  GlSceneTarget(GLuint framebuffer, GLuint colour, GLuint depth, GLuint vertexArray)
      : framebuffer_(framebuffer), colour_(colour), depth_(depth), vertexArray_(vertexArray) {}
  bool Resize(const glm::ivec2& size, std::string& error);

  GLuint framebuffer_;
  GLuint colour_;
  GLuint depth_;
  GLuint vertexArray_;  // empty: the screen-covering triangle is made from the vertex index
  glm::ivec2 size_{0, 0};
  GLint previousFramebuffer_ = 0;
  GLint previousViewport_[4] = {0, 0, 0, 0};
};

}  // namespace engine
