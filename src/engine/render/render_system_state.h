// The renderer's GL state and the lists a frame draws, shared by the files that make up RenderSystem.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/bounds.h"
#include "engine/render/gl_billboard_batch.h"
#include "engine/render/gl_mesh_cache.h"
#include "engine/render/gl_scene_target.h"
#include "engine/render/gl_shader.h"
#include "engine/render/gl_shadow_map.h"
#include "engine/render/gl_texture_cache.h"
#include "engine/render/gl_ui_painter.h"
#include "engine/render/render_system.h"
#include "engine/render/shadow_footprint.h"
#include "engine/render/still_mesh_tracker.h"
#include "engine/render/still_scene_plan.h"

namespace engine {

// How far off its surface a lit mesh looks its shadow up, so that a face does not shadow itself.
constexpr float kShadowNormalOffset = 0.02f;
// Boxes the still meshes are drawn again in, at most, in a frame: a few rather than one around all
// that changed, and not many, as each is another draw of what lies in it.
constexpr int kMostRedrawnBoxes = 4;

struct RenderSystem::MeshItem {
  MeshRenderer* renderer;
  const Material* material;
  float distance;
  bool still = false;  // opaque and unchanged for a while (MarkStillMeshes)
};

struct RenderSystem::MeshList {
  std::vector<MeshItem> opaque;       // near to far
  std::vector<MeshItem> translucent;  // far to near
};

struct RenderSystem::Gl {
  std::unique_ptr<GlShader> meshShader;
  std::unique_ptr<GlShader> cutMeshShader;
  std::unique_ptr<GlShader> patternedMeshShader;
  std::unique_ptr<GlShader> patternedCutMeshShader;
  // The light look's metals, lit at every pixel; none in the full look, which lights every mesh so.
  std::unique_ptr<GlShader> metalMeshShader;
  std::unique_ptr<GlShader> cutMetalMeshShader;
  int metalProgramsKept = 0;  // metal programs built when the kept picture of the still meshes was drawn
  std::unique_ptr<GlShader> depthShader;
  std::unique_ptr<GlShadowMap> shadowMap;
  // What the shadow map's parts hold now: the still and the moving casters' meshes and places, the
  // light's direction and the box the map covers, which only grows while the light and the camera
  // stay (the kept picture's shadows are looked up in it).
  using Casters = std::vector<std::pair<const GlMeshBuffers*, Mat4>>;
  Casters stillCasters;
  Casters movingCasters;
  Vec3 shadowLightDirection{0.0f};
  Bounds shadowBounds;
  Mat4 shadowBoundsView{0.0f};  // the camera's when the box was last fitted
  std::uint64_t stillShadowBuilds = 0;
  std::uint64_t wholeShadowOf = 0;  // the still part the whole map was last drawn over
  PixelBox wholeShadowMoving;       // the texels the whole map's moving casters were drawn in
  int wholeShadowUploads = -1;      // mesh uploads by then: a mesh that changed shape was uploaded again
  std::vector<Bounds> movingCasterBounds;
  StillMeshTracker stillness;
  std::unique_ptr<GlSceneTarget> stillScene;  // the still opaque meshes, as the scene target would hold them
  StillScenePlan stillPlan;
  std::vector<StillScenePlan::Mesh> stillPlanned;
  // Kept from frame to frame so that their storage is too.
  MeshList stillMeshes;
  MeshList movingMeshes;
  MeshList redrawnMeshes;
  std::vector<PixelBox> stillMeshBoxes;
  bool reportedStillScene = false;
  std::unique_ptr<GlSceneTarget> sceneTarget;
  bool screenHasDepth = false;  // else the scene is always drawn through the target, at full size too
  std::unique_ptr<GlShader> compositeShader;
  std::unique_ptr<GlShader> smoothingCompositeShader;
  bool reportedSceneTarget = false;
  std::map<SurfacePattern, std::shared_ptr<Texture2D>> patterns;
  std::future<std::map<SurfacePattern, std::shared_ptr<Texture2D>>> patternsMade;  // until the first is needed
  Mat4 shadowMatrix{1.0f};
  bool shadowed = false;
  std::unique_ptr<GlShader> particleShader;
  std::unique_ptr<GlShader> uiShader;
  GlMeshCache meshes;
  GlTextureCache textures;
  GlBillboardBatch billboards;
  std::unique_ptr<GlUiPainter> ui;
  Mat4 viewProjection{1.0f};
  Vec3 cameraPosition{0.0f};
  Vec3 cameraRight{1.0f, 0.0f, 0.0f};
  Vec3 cameraUp{0.0f, 1.0f, 0.0f};
  bool reportedGlError = false;
  std::vector<GlShader*> deferred;  // programs not built yet, unless a draw needed them
  int framesDrawn = 0;
  bool builtInSpareTime = false;  // since the last frame
  bool compilerReleased = false;  // once every deferred program was built
};

}  // namespace engine
