// RenderSystem's shadow map: the still casters' depth kept, the moving ones drawn over a copy of it.
#include <epoxy/gl.h>

#include <utility>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/render_system_state.h"

namespace engine {

void RenderSystem::DrawShadowMap(const MeshList& meshes) {
  gl_->shadowed = false;
  gl_->movingCasterBounds.clear();
  if (!shadows || !gl_->shadowMap) return;
  // Cut models change shape as they are cut; their shadows would show the whole model.
  Gl::Casters still;
  Gl::Casters moving;
  Bounds scene;
  for (const MeshItem& item : meshes.opaque) {
    if (item.material->cuttingPlane().enabled || !IsLitShader(*item.material)) continue;
    const GlMeshBuffers* buffers = gl_->meshes.Get(item.renderer->mesh());
    if (buffers == nullptr) continue;
    const Bounds bounds = item.renderer->bounds();
    scene.Encapsulate(bounds.min);
    scene.Encapsulate(bounds.max);
    (item.still ? still : moving).emplace_back(buffers, item.renderer->transform().localToWorldMatrix());
    if (!item.still) gl_->movingCasterBounds.push_back(bounds);
  }
  if (still.empty() && moving.empty()) return;
  GlShadowMap& map = *gl_->shadowMap;
  // The still part is drawn again when its casters or the light change, or when a moving caster
  // leaves the box the map covers; a still mesh's shape cannot change, or it would not be still.
  const bool covered = gl_->shadowBounds.Contains(scene.min) && gl_->shadowBounds.Contains(scene.max);
  // Fitted afresh to a new light, or while the camera moves: the kept picture is not kept then.
  const bool refit = lightDirection != gl_->shadowLightDirection || gl_->viewProjection != gl_->shadowBoundsView;
  if (still != gl_->stillCasters || refit || !covered || gl_->stillShadowBuilds == 0) {
    if (refit) {
      gl_->shadowBounds = scene;
      gl_->shadowBoundsView = gl_->viewProjection;
    } else {
      // Grown with room to spare, so that a caster on its way out does not redraw it each frame.
      const Vec3 room = scene.size() * 0.25f;
      for (int axis = 0; axis < 3; ++axis) {
        if (scene.min[axis] < gl_->shadowBounds.min[axis]) gl_->shadowBounds.min[axis] = scene.min[axis] - room[axis];
        if (scene.max[axis] > gl_->shadowBounds.max[axis]) gl_->shadowBounds.max[axis] = scene.max[axis] + room[axis];
      }
    }
    gl_->stillCasters = std::move(still);
    gl_->shadowLightDirection = lightDirection;
    ++gl_->stillShadowBuilds;
    map.Begin(GlShadowMap::Part::Still);
    DrawCasters(gl_->stillCasters, GlShadowMap::LightViewProjection(lightDirection, gl_->shadowBounds));
    map.End();
  }
  const Mat4 lightViewProjection = GlShadowMap::LightViewProjection(lightDirection, gl_->shadowBounds);
  gl_->shadowMatrix = GlShadowMap::TextureMatrix(lightViewProjection);
  gl_->shadowed = true;
  if (moving.empty()) {
    map.Sample(GlShadowMap::Part::Still);
    return;
  }
  map.Sample(GlShadowMap::Part::Whole);
  // Moving casters that paused for a frame cast what the whole map holds already.
  if (moving == gl_->movingCasters && gl_->wholeShadowOf == gl_->stillShadowBuilds &&
      gl_->wholeShadowUploads == gl_->meshes.uploadCount())
    return;
  // Only the texels the moving casters covered last time and cover now need the still part again.
  const glm::ivec2 texels(map.size());
  PixelBox covering;
  for (const Bounds& bounds : gl_->movingCasterBounds)
    covering.Encapsulate(ScreenBox(bounds, lightViewProjection, texels));
  PixelBox refresh = covering;
  refresh.Encapsulate(gl_->wholeShadowMoving);
  if (gl_->wholeShadowOf != gl_->stillShadowBuilds) refresh = {{0, 0}, texels};
  gl_->movingCasters = std::move(moving);
  gl_->wholeShadowOf = gl_->stillShadowBuilds;
  gl_->wholeShadowMoving = covering;
  gl_->wholeShadowUploads = gl_->meshes.uploadCount();
  map.Begin(GlShadowMap::Part::Whole, refresh);
  DrawCasters(gl_->movingCasters, lightViewProjection);
  map.End();
}

void RenderSystem::DrawCasters(const std::vector<std::pair<const GlMeshBuffers*, Mat4>>& casters,
                               const Mat4& lightViewProjection) {
  GlShader& shader = *gl_->depthShader;
  shader.Use();
  shader.Set("uLightViewProjection", lightViewProjection);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  for (const auto& [buffers, model] : casters) {
    shader.Set("uModel", model);
    glBindVertexArray(buffers->vertexArray);
    glDrawElements(GL_TRIANGLES, buffers->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// Grown by the look-up's offset and the two texels its filter blends.
float RenderSystem::ShadowLookUpReach() const {
  const float texel = glm::length(gl_->shadowBounds.size()) / static_cast<float>(gl_->shadowMap->size());
  return kShadowNormalOffset + 2.0f * texel;
}

}  // namespace engine
