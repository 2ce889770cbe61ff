// GlShadowMap: the depth of the scene seen from the key light, for the lit shader's shadows.
#include "engine/render/gl_shadow_map.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Keeps two depth textures of one size, each with its own framebuffer, and works out the matrices
// for drawing into them and looking them up. Create makes both targets or neither. The still
// casters are drawn into one; a whole pass copies that depth into the other, ready for the moving
// casters. Each pass runs between Begin and End, and the framebuffer and viewport saved there have
// room for one pass, so passes cannot nest. Sample picks the texture that BindTexture binds.
bool GlShadowMap::MakeTarget(int size, Target& target, std::string& error) {
  glGenTextures(1, &target.texture);
  glBindTexture(GL_TEXTURE_2D, target.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Linear filtering of a comparison gives each look-up a soft two-by-two blend.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);

  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, target.texture, 0);
  // Only depth is attached, so colour drawing and reading are switched off; both settings belong
  // to this framebuffer and need making just once.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  error = "the driver cannot draw into a " + std::to_string(size) + "-texel depth texture (framebuffer status " +
          std::to_string(status) + ")";
  return false;
}

void GlShadowMap::Free(Target& target) {
  glDeleteFramebuffers(1, &target.framebuffer);
  glDeleteTextures(1, &target.texture);
  target = {};
}

std::unique_ptr<GlShadowMap> GlShadowMap::Create(int size, std::string& error) {
  Target still;
  Target whole;
  // A failed first target skips the second, whose names then stay 0. GL ignores 0 when deleting,
  // so both can be freed whichever one failed.
  if (!MakeTarget(size, still, error) || !MakeTarget(size, whole, error)) {
    Free(still);
    Free(whole);
    return nullptr;
  }
  return std::unique_ptr<GlShadowMap>(new GlShadowMap(size, still, whole));
}

GlShadowMap::~GlShadowMap() {
  Free(whole_);
  Free(still_);
}

void GlShadowMap::Begin(Part part, const PixelBox& refresh) {
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
  glGetIntegerv(GL_VIEWPORT, previousViewport_);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  if (part == Part::Still) {
    glBindFramebuffer(GL_FRAMEBUFFER, still_.framebuffer);
    glClear(GL_DEPTH_BUFFER_BIT);
    return;
  }
  // A depth blit needs matching formats and GL_NEAREST. It copies whatever the still part holds
  // now, so that part must be drawn before this pass begins.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, whole_.framebuffer);
  if (!refresh.IsEmpty())
    glBlitFramebuffer(refresh.min.x, refresh.min.y, refresh.max.x, refresh.max.y, refresh.min.x, refresh.min.y,
                      refresh.max.x, refresh.max.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, whole_.framebuffer);
}

void GlShadowMap::End() {
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
  glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

void GlShadowMap::BindTexture(int unit) const {
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, sampled_ == Part::Still ? still_.texture : whole_.texture);
  glActiveTexture(GL_TEXTURE0);
}

Mat4 GlShadowMap::LightViewProjection(const Vec3& lightDirection, const Bounds& scene) {
  const Vec3 direction = glm::normalize(lightDirection);
  // lookAt crosses the view direction with up, which breaks down when the two are parallel, so a
  // light within about 8 degrees of vertical takes z as up.
  const Vec3 up = std::abs(direction.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f, 1.0f, 0.0f);
  const Vec3 centre = scene.IsEmpty() ? Vec3(0.0f) : scene.center();
  const Mat4 view = glm::lookAt(centre - direction, centre, up);
  const Bounds seen = scene.IsEmpty() ? Bounds{Vec3(-1.0f), Vec3(1.0f)} : scene.Transformed(view);
  // The view looks down -z: the nearest point has the largest z. A margin keeps edges inside.
  const float margin = 0.05f * glm::length(seen.size()) + 0.01f;
  // ortho takes distances along -z, hence the swapped signs: view z from -6 to 4 gives near -4 -
  // margin and far 6 + margin. Near may be negative, since the eye is one unit from the centre and
  // can lie inside the scene.
  return glm::ortho(seen.min.x - margin, seen.max.x + margin, seen.min.y - margin, seen.max.y + margin,
                    -seen.max.z - margin, -seen.min.z + margin) *
         view;
}

Mat4 GlShadowMap::TextureMatrix(const Mat4& lightViewProjection) {
  // The scale applies first, then the shift: -1 becomes 0, 0.4 becomes 0.7 and 1 stays 1.
  const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
  return bias * lightViewProjection;
}

}  // namespace engine
