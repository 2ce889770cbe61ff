// RenderSystem's kept picture of the still meshes: drawn once, mended where meshes come or go,
// copied each frame, and drawn again where moving shadows fall on it.
#include <epoxy/gl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl_device.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/render_system_state.h"

namespace engine {

// Splits the opaque meshes into still and moving ones, keeps a picture of the still ones and
// copies it into the scene target in place of drawing them again. MarkStillMeshes sets the flags
// that DrawSceneMeshes splits on, so it has to come first in a frame. DrawSceneMeshes then asks
// `stillPlan` for a step; building and mending both draw through DrawIntoStillScene, and when that
// fails the whole scene is drawn directly. The working lists live in `gl_` and are refilled on
// each use.
void RenderSystem::MarkStillMeshes(MeshList& meshes) {
  if (!keepStillScene) return;
  for (MeshItem& item : meshes.opaque)
    item.still =
        gl_->stillness.Observe(*item.renderer, *item.material, item.renderer->transform().localToWorldMatrix());
  // Has to follow the last Observe: it drops the records not seen under the current frame number,
  // so a call inside the loop would forget meshes still to come.
  gl_->stillness.EndFrame();
}

void RenderSystem::DrawSceneMeshes(const MeshList& meshes, bool scaled) {
  MeshList& still = gl_->stillMeshes;
  MeshList& moving = gl_->movingMeshes;
  still.opaque.clear();
  moving.opaque.clear();
  for (const MeshItem& item : meshes.opaque) (item.still ? still : moving).opaque.push_back(item);
  // Translucent meshes are drawn with the moving ones, never into the kept picture, because they
  // blend with whatever is behind them.
  moving.translucent.assign(meshes.translucent.begin(), meshes.translucent.end());
  const auto drawAll = [&] {
    if (scaled) GlDevice::Clear(clearColor);
    DrawMeshes(meshes);
  };
  if (!scaled || !gl_->stillScene || still.opaque.empty()) {
    // The picture is not brought up to date on this path, so a later frame must build it again
    // before it can be copied.
    gl_->stillPlan.Forget();
    drawAll();
    return;
  }
  // Metals drawn into the kept picture before their programs were built would stay matt in it.
  const int metalPrograms = (gl_->metalMeshShader && gl_->metalMeshShader->IsBuilt() ? 1 : 0) +
                            (gl_->cutMetalMeshShader && gl_->cutMetalMeshShader->IsBuilt() ? 1 : 0);
  if (std::exchange(gl_->metalProgramsKept, metalPrograms) != metalPrograms) gl_->stillPlan.Forget();
  const StillScenePlan::View view{gl_->sceneTarget->size(),
                                  gl_->viewProjection,
                                  gl_->cameraPosition,
                                  lightDirection,
                                  lightColor,
                                  fillColor,
                                  skyAmbientColor,
                                  groundAmbientColor,
                                  clearColor,
                                  exposure,
                                  gl_->shadowed,
                                  gl_->shadowMatrix};
  gl_->stillPlanned.clear();
  for (const MeshItem& item : still.opaque) gl_->stillPlanned.push_back({item.renderer, item.renderer->bounds()});
  // Without shadows a constant 0 goes in, so that a new drawing of the shadow map does not count
  // as a change of the picture.
  switch (gl_->stillPlan.Plan(view, gl_->stillPlanned, gl_->shadowed ? gl_->stillShadowBuilds : 0)) {
    case StillScenePlan::Step::DrawAll:
      drawAll();
      return;
    case StillScenePlan::Step::Mend:
      if (MendStillScene(still)) break;
      [[fallthrough]];
    case StillScenePlan::Step::Build:
      if (!BuildStillScene(still)) {
        // Plan has already noted the picture as kept; without this the next frame with the same
        // view would copy one that was not drawn.
        gl_->stillPlan.Forget();
        drawAll();
        return;
      }
      break;
    case StillScenePlan::Step::Copy:
      break;
  }
  // The order matters: the copy overwrites the target, the redraw clears its boxes, and the moving
  // meshes come last so that neither wipes them out.
  gl_->stillScene->CopyTo(*gl_->sceneTarget);
  RedrawUnderMovingShadows(still);
  DrawMeshes(moving);
}

bool RenderSystem::BuildStillScene(const MeshList& still) {
  return DrawIntoStillScene([&] {
    GlDevice::Clear(clearColor);
    DrawMeshes(still);
  });
}

// Where meshes came or went, with their shadows: the kept picture is drawn again there, unless
// that is most of it anyway.
bool RenderSystem::MendStillScene(const MeshList& still) {
  const glm::ivec2 size = gl_->sceneTarget->size();
  std::vector<PixelBox> boxes =
      gl_->shadowed ? ShadowFootprints(gl_->stillPlan.changed(), lightDirection, gl_->shadowBounds, ShadowLookUpReach(),
                                       gl_->viewProjection, size, kMostRedrawnBoxes)
                    : std::vector<PixelBox>{};
  // A mesh outside the map's box casts nothing there, but shows.
  for (const Bounds& bounds : gl_->stillPlan.changed()) {
    const PixelBox shown = ScreenBox(bounds, gl_->viewProjection, size);
    if (std::none_of(boxes.begin(), boxes.end(), [&](const PixelBox& box) { return box.Contains(shown); }))
      boxes.push_back(shown);
  }
  long long area = 0;
  for (const PixelBox& box : boxes) area += box.Area();
  // At 1920 x 1080, boxes of up to 1036800 pixels together are mended; one pixel more returns
  // false, and the caller falls through to a full build. Pixels shared by two boxes count twice,
  // as they are drawn twice.
  if (2 * area > static_cast<long long>(size.x) * size.y) return false;
  return DrawIntoStillScene([&] { DrawStillInBoxes(still, boxes); });
}

// The kept picture shows only the still casters' shadows: the moving ones' are drawn each frame.
bool RenderSystem::DrawIntoStillScene(const std::function<void()>& draw) {
  std::string error;
  if (!gl_->stillScene->Begin(gl_->sceneTarget->size(), error)) {
    if (!std::exchange(gl_->reportedStillScene, true)) Log::Warning(error + "; every frame draws the whole scene");
    return false;
  }
  GlShadowMap* map = gl_->shadowMap.get();
  const GlShadowMap::Part sampled = map ? map->sampled() : GlShadowMap::Part::Still;
  if (map) map->Sample(GlShadowMap::Part::Still);
  draw();
  // The part sampled before is put back, as the meshes drawn later in the frame need it.
  if (map) map->Sample(sampled);
  gl_->stillScene->End(true);
  return true;
}

void RenderSystem::RedrawUnderMovingShadows(const MeshList& still) {
  if (!gl_->shadowed || gl_->movingCasterBounds.empty()) return;
  DrawStillInBoxes(still,
                   ShadowFootprints(gl_->movingCasterBounds, lightDirection, gl_->shadowBounds, ShadowLookUpReach(),
                                    gl_->viewProjection, gl_->sceneTarget->size(), kMostRedrawnBoxes));
}

void RenderSystem::DrawStillInBoxes(const MeshList& still, const std::vector<PixelBox>& boxes) {
  if (boxes.empty()) return;
  const glm::ivec2 size = gl_->sceneTarget->size();
  std::vector<PixelBox>& shown = gl_->stillMeshBoxes;
  shown.clear();
  for (const MeshItem& item : still.opaque)
    shown.push_back(ScreenBox(item.renderer->bounds(), gl_->viewProjection, size));
  // Drawn afresh there: cleared and drawn near to far, as a frame without the kept picture would.
  glEnable(GL_SCISSOR_TEST);
  MeshList& inside = gl_->redrawnMeshes;
  for (const PixelBox& box : boxes) {
    inside.opaque.clear();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // `shown[i]` belongs to `still.opaque[i]`, so both must keep the same order. A mesh that
      // spans several boxes is drawn once in each.
      if (shown[i].Overlaps(box)) inside.opaque.push_back(still.opaque[i]);
    }
    // Boxes are measured from the lower left corner, as glScissor expects, so y needs no flip: min
    // (10, 20) and max (110, 70) give a 100 x 50 rectangle at (10, 20). The scissor limits the
    // clear as well as the draws.
    glScissor(box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y);
    GlDevice::Clear(clearColor);
    DrawMeshes(inside);
  }
  // Left on, the test would clip the moving meshes that are drawn next to the last box.
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine
