// RenderSystem: draws the world each frame on the current GL context: meshes, particles, then the UI.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/world_system.h"
#include "engine/render/gl_device.h"
#include "engine/render/render_quality.h"
#include "engine/render/surface_pattern.h"
#include "engine/render/texture_2d.h"

namespace engine {

// Each frame, in the viewport GL has now: clear; the depth of the opaque meshes seen from the key
// light (the shadow map); every visible MeshRenderer seen through Camera::main() (opaque ones near
// to far, then translucent ones far to near), lit materials with their "_Metallic" and
// "_Glossiness" floats (0 to 1; none: a matt non-metal) and surface pattern, lit in linear space
// and tone-mapped to the screen; a soft additive glow around every mesh that emits light; the particles of every
// ParticleSystem as round billboards in their colour over lifetime, alpha-blended ones first and
// additive ones after them; all of that into a target at `sceneScale` of the screen's size, put on
// the screen with its edges smoothed; then every enabled Canvas in
// sortingOrder (ties in scene order), its widgets parents first: images (tint, sprite, horizontal
// fill), scroll-bar handles, sliders and text labels.
//
// Nothing is drawn until AttachContext succeeds, so a world with a RenderSystem also runs without a
// window. The GL objects belong to the context: DetachContext frees them while it is still current.
class Material;
struct GlMeshBuffers;
struct PixelBox;

class RenderSystem : public WorldSystem {
 public:
  static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  Color clearColor{0.11f, 0.12f, 0.15f, 1.0f};
  // The key light comes from above and in front of a camera that looks along -z, as the level's
  // viewpoints do; a soft fill from the camera itself keeps every face the camera sees out of the
  // dark, whichever way it looks.
  Vec3 lightDirection{-0.45f, -0.75f, -0.5f};  // the way the light travels, world space
  Color lightColor{0.74f, 0.68f, 0.58f, 1.0f};
  Color fillColor{0.26f, 0.28f, 0.32f, 1.0f};
  // What faces turned up and down receive from all around, and what metals mirror.
  Color skyAmbientColor{0.42f, 0.44f, 0.5f, 1.0f};
  Color groundAmbientColor{0.26f, 0.21f, 0.17f, 1.0f};
  // Scales the linear light of lit meshes before the tone map (ColorSpace::ToDisplay).
  float exposure = 1.0f;
  // Opaque lit meshes hide the key light from what is behind them, with soft edges.
  bool shadows = true;
  // Texels along a side; read when the context is attached. 512 keeps the soft edges of a 1024 map
  // at a quarter of its memory: the scene is drawn at 0.7 of a phone-sized window.
  int shadowMapSize = 512;
  // The 3D scene is drawn at this share of the screen's size (0.25 to 1) and scaled up to it, with
  // its edges smoothed when `edgeSmoothing` is on; the UI is drawn at the screen's own size on top.
  // At 1 without smoothing the scene goes straight to the screen.
  float sceneScale = 0.7f;
  bool edgeSmoothing = true;
  // A mesh whose emission is brighter than this (its largest channel) glows around it, the more the
  // brighter; 0 strength turns glows off.
  float glowThreshold = 0.15f;
  float glowStrength = 0.55f;
  // The opaque meshes that stay as they are (place, mesh, material) are drawn once into a picture
  // of their own, copied into the scene each frame while the camera and the light hold; each frame
  // draws only what moves over it, and the still meshes again only where a moving mesh's shadow may
  // fall. The shadow map keeps its still casters' depth the same way. Off, every frame draws all.
  bool keepStillScene = true;
  Color scrollHandleColor{0.95f, 0.95f, 0.95f, 1.0f};
  Color sliderTrackColor{0.25f, 0.25f, 0.28f, 1.0f};
  Color sliderFillColor{0.95f, 0.95f, 0.95f, 1.0f};
  // Runs at the end of every frame drawn, while its pixels can still be read (screenshots).
  std::function<void()> afterDraw;
  // Read when the context is attached; a missing font is logged once and text is skipped.
  std::string fontPath = kDefaultFontPath;

  // Read when the context is attached. Full and Automatic on a GPU keep the settings above as they
  // are; Light (chosen or picked) sets `sceneScale`, `edgeSmoothing` and `shadowMapSize` to its own,
  // and lights meshes at their vertices, metallic ones at every pixel.
  RenderQuality quality = RenderQuality::Automatic;

  // Builds the shaders and buffers on the context that is current now. False, with `error`, when
  // the context is not OpenGL ES 3.0 or a shader does not build; the system then draws nothing.
  bool AttachContext(std::string& error);
  void DetachContext();
  bool IsAttached() const { return gl_ != nullptr; }
  // Full or Light, as chosen when the context was attached; Full before.
  RenderQuality drawnQuality() const { return drawnQuality_; }

  // Textures that Image::sprite names; an unknown name is logged once and draws plain colour.
  void RegisterSprite(const std::string& name, std::shared_ptr<Texture2D> texture);

  void Render() override;
  // Builds one of the programs left for later, if one waits, so that neither its first draw nor a
  // frame's turn need build it: for a frame loop to call in the time it would wait for the next
  // frame. False when none waits or nothing is attached.
  bool BuildADeferredProgram();

  // What the last frame drew, before the runtime swaps it away; empty when not attached.
  RgbaImage ReadPixels() const;
  bool WriteScreenshot(const std::string& path, std::string& error) const;

  // Draw calls issued for meshes in the last frame (the shadow map's not counted).
  int meshDrawCount() const { return meshDraws_; }
  // Glows drawn in the last frame.
  int glowCount() const { return glows_; }
  // Draw calls the interface took in the last frame.
  int uiDrawCount() const;
  // Frames whose interface was put on the screen from its kept picture.
  int uiKeptFrameCount() const;
  // Times the picture of the still meshes was drawn, or mended where meshes came or went, and the
  // shadow map's still part drawn.
  int stillSceneBuildCount() const;
  int stillSceneMendCount() const;
  int stillShadowBuildCount() const;
  int textureUploadCount() const;
  int meshUploadCount() const;
  // Programs linked so far: each holds the driver's code for it and for the states it drew in.
  int builtProgramCount() const;

 private:
  struct Gl;
  struct MeshItem;
  struct MeshList;
  // Settles `drawnQuality_` from `quality` and the driver, and applies the light look's settings.
  void ChooseQuality();
  void TakeADeferredProgramsTurn();
  bool BuildNextDeferredProgram();
  MeshList CollectMeshes() const;
  // Into the scaled target when one is wanted and works; false when the screen is drawn on directly.
  bool BeginScene(const glm::ivec2& viewport);
  void EndScene(bool scaled);
  // Sets each opaque mesh's `still`.
  void MarkStillMeshes(MeshList& meshes);
  void DrawShadowMap(const MeshList& meshes);
  void DrawCasters(const std::vector<std::pair<const GlMeshBuffers*, Mat4>>& casters, const Mat4& lightViewProjection);
  // The opaque and translucent meshes into the scene target (`scaled`) or the screen, cleared first,
  // from the still meshes' kept picture where it holds.
  void DrawSceneMeshes(const MeshList& meshes, bool scaled);
  bool BuildStillScene(const MeshList& still);
  bool MendStillScene(const MeshList& still);
  // Into the kept picture, lit with the shadow map's still part; false when it cannot be drawn into.
  bool DrawIntoStillScene(const std::function<void()>& draw);
  float ShadowLookUpReach() const;
  // The still meshes again, inside the boxes where the moving casters' shadows may fall.
  void RedrawUnderMovingShadows(const MeshList& still);
  // Each box cleared and the still meshes that show in it drawn there, near to far.
  void DrawStillInBoxes(const MeshList& still, const std::vector<PixelBox>& boxes);
  void DrawMeshes(const MeshList& meshes);
  void DrawGlows(const MeshList& meshes);
  // Lit, or an unknown shader, which draws as lit.
  static bool IsLitShader(const Material& material);
  const std::shared_ptr<Texture2D>& PatternTexture(SurfacePattern pattern);
  void DrawParticles();
  // The particle shader and the GL state the glow and particle billboards share, and its undoing.
  void BeginBillboards();
  static void EndBillboards();
  void DrawUi(const glm::ivec2& viewport);

  std::unique_ptr<Gl> gl_;
  std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> sprites_;
  int meshDraws_ = 0;
  int glows_ = 0;
  RenderQuality drawnQuality_ = RenderQuality::Full;
};

}  // namespace engine
