// GlSceneTarget: an offscreen colour and depth target that the 3D scene is drawn into, and the pass
// that scales it onto the screen with smoothed edges.
#include "engine/render/gl_scene_target.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl_shader.h"

namespace engine {

// Renders the scene into a texture that can be smaller than the screen, then draws that texture
// over the current viewport. A frame runs Begin, the scene's draws, End and then Present, with
// CopyTo available after End if the depth was kept. Begin resizes storage only when the size
// changes, and size_ is the record of what the storage holds. The GL objects belong to the target
// from the moment they are made, so a failed first resize frees them through the destructor.
std::unique_ptr<GlSceneTarget> GlSceneTarget::Create(std::string& error) {
  GLuint framebuffer = 0;
  GLuint colour = 0;
  GLuint depth = 0;
  GLuint vertexArray = 0;
  glGenFramebuffers(1, &framebuffer);
  glGenTextures(1, &colour);
  glGenRenderbuffers(1, &depth);
  glGenVertexArrays(1, &vertexArray);
  std::unique_ptr<GlSceneTarget> target(new GlSceneTarget(framebuffer, colour, depth, vertexArray));
  // A small first size proves the driver can draw into the target before the game relies on it.
  if (!target->Resize({16, 16}, error)) return nullptr;
  return target;
}

GlSceneTarget::~GlSceneTarget() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteTextures(1, &colour_);
  glDeleteFramebuffers(1, &framebuffer_);
}

glm::ivec2 GlSceneTarget::SizeFor(const glm::ivec2& screen, float scale) {
  const float kept = std::clamp(scale, 0.25f, 1.0f);
  const auto side = [&](int pixels) { return std::max(1, static_cast<int>(std::lround(pixels * kept))); };
  return {side(screen.x), side(screen.y)};
}

bool GlSceneTarget::Resize(const glm::ivec2& size, std::string& error) {
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);

  // The caller's framebuffer is put back before the status is looked at, so success and failure
  // both leave it bound.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    error = "the driver cannot draw the scene into a " + std::to_string(size.x) + " x " + std::to_string(size.y) +
            " colour texture with depth (framebuffer status " + std::to_string(status) + ")";
    // No real size equals zero by zero, so the next Begin tries the resize again instead of
    // drawing into an incomplete target.
    size_ = {0, 0};
    return false;
  }
  size_ = size;
  return true;
}

// On failure nothing has been saved or bound, so End must not follow. The saved state is a single
// slot, so Begin and End on one target cannot nest.
bool GlSceneTarget::Begin(const glm::ivec2& size, std::string& error) {
  if (size != size_ && !Resize(size, error)) return false;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  glGetIntegerv(GL_VIEWPORT, previousViewport_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_.x, size_.y);
  return true;
}

void GlSceneTarget::End(bool keepDepth) {
  // The depth is not needed once the scene is drawn; saying so spares the driver keeping it.
  const GLenum depth = GL_DEPTH_ATTACHMENT;
  // This acts on the bound framebuffer, so it must come before the previous one is restored.
  // Afterwards the depth contents are undefined, and CopyTo would copy garbage.
  if (!keepDepth) glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

// Reading and drawing bindings are saved apart because they may differ. GL allows a depth blit
// only with nearest filtering and matching depth formats, which holds as Resize gives each target
// the same one.
void GlSceneTarget::CopyTo(const GlSceneTarget& other) const {
  GLint drawing = 0;
  GLint reading = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, other.framebuffer_);
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, other.size_.x, other.size_.y,
                    GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(reading));
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawing));
}

void GlSceneTarget::Present(GlShader& shader) const {
  shader.Use();
  shader.Set("uScene", 0);
  // The size of one texel in texture coordinates, for example 1/960 by 1/540, so the shader can
  // step to neighbouring texels.
  shader.Set("uTexel", Vec2(1.0f / static_cast<float>(size_.x), 1.0f / static_cast<float>(size_.y)));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Depth writes are turned back on at the end, but depth test, blending and culling stay off, so
  // later passes must enable what they need.
  glDepthMask(GL_FALSE);
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDepthMask(GL_TRUE);
}

}  // namespace engine
