// RenderSystem: draws the world each frame on the current GL context: meshes, particles, then the UI.
#include "engine/render/render_system.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <future>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/launch_frames.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/color_space.h"
#include "engine/render/gl_shader.h"
#include "engine/render/gl_shader_sources.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system_state.h"

namespace engine {

namespace {

constexpr int kMainTextureUnit = 0;
constexpr int kPatternTextureUnit = 1;
constexpr int kShadowMapUnit = 2;

Vec3 Rgb(const Color& colour) { return {colour.r, colour.g, colour.b}; }

// The model's scale along its own axes, so that patterns keep their size on a stretched box.
Vec3 ModelScale(const Mat4& model) {
  return {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))};
}

}  // namespace

RenderSystem::RenderSystem(World& world) : WorldSystem(world) {}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::AttachContext(std::string& error) {
  gl_.reset();
  if (!GlDevice::CheckContext(error)) return false;
  ChooseQuality();
  auto gl = std::make_unique<Gl>();
  // The patterns are made on a thread of their own while the programs build.
  const bool threads = std::thread::hardware_concurrency() > 1;
  gl->patternsMade = std::async(threads ? std::launch::async : std::launch::deferred, [] {
    std::map<SurfacePattern, std::shared_ptr<Texture2D>> made;
    for (SurfacePattern pattern :
         {SurfacePattern::Grain, SurfacePattern::Rust, SurfacePattern::Brick, SurfacePattern::Wood})
      made[pattern] = MakePatternTexture(pattern);
    return made;
  });
  namespace src = gl_shader_sources;
  // The light look lights at the vertices; its defines shape both of its stages.
  const bool light = drawnQuality_ == RenderQuality::Light;
  const std::string_view meshVertex = light ? src::kLightMeshVertex : src::kMeshVertex;
  const std::string_view meshFragment = light ? src::kLightMeshFragment : src::kMeshFragment;
  const auto vertexWith = [&](std::initializer_list<std::string_view> defines) {
    return light ? src::MeshStage(meshVertex, defines) : src::MeshStage(meshVertex);
  };
  gl->meshShader = GlShader::Build(light ? "light lit" : "lit", vertexWith({}), src::MeshStage(meshFragment), error);
  if (!gl->meshShader) return false;
  // The variants wait for their first use or for their turn (TakeADeferredProgramsTurn).
  const auto deferred = [&](std::string name, const std::string& vertex, const std::string& fragment) {
    auto shader = GlShader::Defer(name, vertex, fragment);
    gl->deferred.push_back(shader.get());
    return shader;
  };
  const auto variant = [&](std::string name, std::initializer_list<std::string_view> defines) {
    if (light) name = "light " + name;
    return deferred(name, vertexWith(defines), src::MeshStage(meshFragment, defines));
  };
  // A highlight is smaller than most faces, so the light look lights metals at every pixel. Their
  // programs take their turn after the others: built for the first frame, they would hold it up by a
  // third of a second on an empty shader cache, and metals draw with the vertex-lit ones until then.
  if (light) {
    gl->cutMetalMeshShader = deferred("light metal with a cut", vertexWith({"METAL", "CUT"}),
                                      src::MeshStage(src::kLightMetalFragment, {"QUICK_HIGHLIGHT", "CUT"}));
    gl->metalMeshShader =
        deferred("light metal", vertexWith({"METAL"}), src::MeshStage(src::kLightMetalFragment, {"QUICK_HIGHLIGHT"}));
  }
  gl->cutMeshShader = variant("lit with a cut", {"CUT"});
  gl->patternedMeshShader = variant("lit with a pattern", {"PATTERN"});
  gl->patternedCutMeshShader = variant("lit with a pattern and a cut", {"PATTERN", "CUT"});
  gl->depthShader = GlShader::Build("shadow depth", src::kDepthVertex, src::kDepthFragment, error);
  if (!gl->depthShader) return false;
  std::string shadowError;
  gl->shadowMap = GlShadowMap::Create(std::max(shadowMapSize, 16), shadowError);
  if (!gl->shadowMap) Log::Warning(shadowError + "; the scene is drawn without shadows");
  // A frame presents the scene with one of the two, whichever edgeSmoothing asks for.
  gl->compositeShader = GlShader::Defer("composite", src::kCompositeVertex, src::kCompositeFragment);
  gl->smoothingCompositeShader = GlShader::Defer("composite with smoothing", src::kCompositeVertex,
                                                 src::WithDefines(src::kCompositeFragment, {"SMOOTH"}));
  gl->deferred.push_back(gl->compositeShader.get());
  gl->deferred.push_back(gl->smoothingCompositeShader.get());
  std::string targetError;
  gl->sceneTarget = GlSceneTarget::Create(targetError);
  gl->screenHasDepth = GlDevice::ScreenHasDepth();
  if (!gl->sceneTarget)
    Log::Warning(targetError + (gl->screenHasDepth ? "; the scene is drawn at full size without edge smoothing"
                                                   : "; the window has no depth buffer either, so the scene is drawn "
                                                     "without one: near objects may not hide far ones"));
  if (gl->sceneTarget) gl->stillScene = GlSceneTarget::Create(targetError);
  gl->particleShader = GlShader::Defer("particle", src::kParticleVertex, src::kParticleFragment);
  gl->deferred.push_back(gl->particleShader.get());
  gl->uiShader = GlShader::Build("ui", src::kUiVertex, src::kUiFragment, error);
  if (!gl->uiShader) return false;
  gl->ui = std::make_unique<GlUiPainter>(*gl->uiShader, gl->textures, fontPath);
  gl_ = std::move(gl);
  return true;
}

void RenderSystem::ChooseQuality() {
  const bool light = quality == RenderQuality::Light ||
                     (quality == RenderQuality::Automatic && GlDevice::IsSoftwareRenderer(GlDevice::RendererName()));
  drawnQuality_ = light ? RenderQuality::Light : RenderQuality::Full;
  if (!light) return;
  // Shading the scene is most of a frame's cost on the CPU, and it goes with the pixels drawn; a
  // plain bilinear scale-up keeps the edges soft without a smoothing pass at the screen's size.
  sceneScale = std::min(sceneScale, 0.5f);
  edgeSmoothing = false;
  shadowMapSize = std::min(shadowMapSize, 512);
}

void RenderSystem::DetachContext() { gl_.reset(); }

void RenderSystem::RegisterSprite(const std::string& name, std::shared_ptr<Texture2D> texture) {
  sprites_[name] = std::move(texture);
}

int RenderSystem::textureUploadCount() const { return gl_ ? gl_->textures.uploadCount() : 0; }
int RenderSystem::meshUploadCount() const { return gl_ ? gl_->meshes.uploadCount() : 0; }
int RenderSystem::uiDrawCount() const { return gl_ ? gl_->ui->drawCount() : 0; }
int RenderSystem::uiKeptFrameCount() const { return gl_ ? gl_->ui->keptFrameCount() : 0; }

int RenderSystem::stillSceneBuildCount() const { return gl_ ? gl_->stillPlan.buildCount() : 0; }
int RenderSystem::stillSceneMendCount() const { return gl_ ? gl_->stillPlan.mendCount() : 0; }
int RenderSystem::stillShadowBuildCount() const { return gl_ ? static_cast<int>(gl_->stillShadowBuilds) : 0; }

int RenderSystem::builtProgramCount() const {
  if (!gl_) return 0;
  int built = 0;
  for (const auto* shader :
       {&gl_->meshShader, &gl_->cutMeshShader, &gl_->patternedMeshShader, &gl_->patternedCutMeshShader,
        &gl_->metalMeshShader, &gl_->cutMetalMeshShader, &gl_->depthShader, &gl_->compositeShader,
        &gl_->smoothingCompositeShader, &gl_->particleShader, &gl_->uiShader})
    built += *shader && (*shader)->IsBuilt() ? 1 : 0;
  return built;
}

void RenderSystem::Render() {
  meshDraws_ = 0;
  glows_ = 0;
  if (!gl_) return;
  TakeADeferredProgramsTurn();
  const glm::ivec2 viewport = GlDevice::ViewportSize();
  if (viewport.x <= 0 || viewport.y <= 0) return;
  Camera* camera = Camera::main();
  const bool scaled = camera != nullptr && BeginScene(viewport);
  // A scene target is cleared by the scene's own drawing, or covered by the still meshes' picture.
  if (!scaled) GlDevice::Clear(clearColor);
  if (camera != nullptr) {
    // Rays through screen points must meet what is drawn, so the camera takes the viewport's size.
    if (camera->viewportSize() != Vec2(viewport)) camera->SetViewportSize(Vec2(viewport));
    const Transform& eye = camera->transform();
    gl_->viewProjection = camera->projectionMatrix() * camera->viewMatrix();
    gl_->cameraPosition = eye.position();
    gl_->cameraRight = eye.right();
    gl_->cameraUp = eye.up();
    MeshList meshes = CollectMeshes();
    MarkStillMeshes(meshes);
    DrawShadowMap(meshes);
    DrawSceneMeshes(meshes, scaled);
    DrawGlows(meshes);
    DrawParticles();
    EndScene(scaled);
  }
  gl_->ui->Draw(world(), viewport, sprites_, {scrollHandleColor, sliderTrackColor, sliderFillColor});
  gl_->meshes.ReleaseUnused();
  gl_->textures.ReleaseUnused();
  if (afterDraw) afterDraw();
  if (const std::string error = GlDevice::TakeError(); !error.empty() && !gl_->reportedGlError) {
    gl_->reportedGlError = true;
    Log::Warning("the renderer hit " + error + " this frame; later GL errors are not reported");
  }
}

bool RenderSystem::BeginScene(const glm::ivec2& viewport) {
  // Straight onto the screen at full size where it can; a screen without a depth buffer takes the
  // target's picture at any size.
  if (!gl_->sceneTarget || (sceneScale >= 1.0f && !edgeSmoothing && gl_->screenHasDepth)) return false;
  std::string error;
  if (gl_->sceneTarget->Begin(GlSceneTarget::SizeFor(viewport, sceneScale), error)) return true;
  if (!std::exchange(gl_->reportedSceneTarget, true))
    Log::Warning(error + "; the scene is drawn at full size without edge smoothing");
  return false;
}

void RenderSystem::EndScene(bool scaled) {
  if (!scaled) return;
  gl_->sceneTarget->End();
  gl_->sceneTarget->Present(edgeSmoothing ? *gl_->smoothingCompositeShader : *gl_->compositeShader);
}

// The launch's frames load the first scenes and draw everything for the first time: they wait only
// for the programs they draw with. From then on one a frame, unless the frame loop built one in its
// spare time since the last frame; a later stage then does not wait for the ones it needs.
void RenderSystem::TakeADeferredProgramsTurn() {
  const bool builtInSpareTime = std::exchange(gl_->builtInSpareTime, false);
  if (++gl_->framesDrawn <= kLaunchFrames || builtInSpareTime) return;
  BuildNextDeferredProgram();
}

bool RenderSystem::BuildADeferredProgram() {
  if (!gl_ || !BuildNextDeferredProgram()) return false;
  gl_->builtInSpareTime = true;
  return true;
}

// Programs that a draw has built take no turn, and the composite that the frames do not present
// with is left to its first use.
bool RenderSystem::BuildNextDeferredProgram() {
  const GlShader* unpresented = edgeSmoothing ? gl_->compositeShader.get() : gl_->smoothingCompositeShader.get();
  std::erase_if(gl_->deferred,
                [unpresented](const GlShader* shader) { return !shader->IsWaiting() || shader == unpresented; });
  if (gl_->deferred.empty()) {
    // The driver's compiler holds a few megabytes of caches that no frame needs once all is built.
    if (!std::exchange(gl_->compilerReleased, true)) GlShader::ReleaseCompiler();
    return false;
  }
  gl_->deferred.back()->BuildNow();
  gl_->deferred.pop_back();
  return true;
}

RenderSystem::MeshList RenderSystem::CollectMeshes() const {
  static const Material kDefaultMaterial;
  MeshList list;
  for (const SceneObject* root : world().RootObjects()) {
    for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) {
      if (!renderer->IsVisible()) continue;
      const Material* material = renderer->drawnMaterial();
      if (material == nullptr) material = &kDefaultMaterial;
      const float distance = glm::distance(renderer->transform().position(), gl_->cameraPosition);
      (material->color().a < 1.0f ? list.translucent : list.opaque).push_back({renderer, material, distance});
    }
  }
  // Near ones first, so that the depth test spares the shading of what they hide.
  std::stable_sort(list.opaque.begin(), list.opaque.end(),
                   [](const MeshItem& a, const MeshItem& b) { return a.distance < b.distance; });
  std::stable_sort(list.translucent.begin(), list.translucent.end(),
                   [](const MeshItem& a, const MeshItem& b) { return a.distance > b.distance; });
  return list;
}

bool RenderSystem::IsLitShader(const Material& material) {
  return !Material::IsKnownShader(material.shader()) || material.shader() == "lit";
}

const std::shared_ptr<Texture2D>& RenderSystem::PatternTexture(SurfacePattern pattern) {
  if (gl_->patternsMade.valid()) gl_->patterns = gl_->patternsMade.get();
  std::shared_ptr<Texture2D>& texture = gl_->patterns[pattern];
  if (!texture) texture = MakePatternTexture(pattern);
  return texture;
}

void RenderSystem::DrawMeshes(const MeshList& meshes) {
  const float texel = gl_->shadowMap ? 1.0f / static_cast<float>(gl_->shadowMap->size()) : 0.0f;
  // Only the programs this frame draws with take its uniforms: using a deferred one builds it.
  std::array<GlShader*, 6> prepared{};  // one for each lit program
  const auto prepare = [&](GlShader* shader) {
    if (std::find(prepared.begin(), prepared.end(), shader) != prepared.end()) return;
    *std::find(prepared.begin(), prepared.end(), nullptr) = shader;
    shader->Set("uViewProjection", gl_->viewProjection);
    shader->Set("uMainTexture", kMainTextureUnit);
    shader->Set("uPatternTexture", kPatternTextureUnit);
    shader->Set("uShadowMap", kShadowMapUnit);
    shader->Set("uShadowed", gl_->shadowed ? 1 : 0);
    shader->Set("uShadowMatrix", gl_->shadowMatrix);
    shader->Set("uShadowTexel", Vec2(texel));
    shader->Set("uShadowNormalOffset", kShadowNormalOffset);
    shader->Set("uToLight", -glm::normalize(lightDirection));
    shader->Set("uLightColor", Rgb(lightColor));
    shader->Set("uFillColor", Rgb(fillColor));
    shader->Set("uSkyAmbient", Rgb(skyAmbientColor));
    shader->Set("uGroundAmbient", Rgb(groundAmbientColor));
    shader->Set("uCameraPosition", gl_->cameraPosition);
    shader->Set("uExposure", exposure);
  };
  if (gl_->shadowMap) gl_->shadowMap->BindTexture(kShadowMapUnit);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glCullFace(GL_BACK);

  GlShader* current = nullptr;
  auto draw = [&](const MeshItem& item) {
    const GlMeshBuffers* buffers = gl_->meshes.Get(item.renderer->mesh());
    if (buffers == nullptr) return;
    const Material& material = *item.material;
    const Mat4 model = item.renderer->transform().localToWorldMatrix();
    const CuttingPlane& plane = material.cuttingPlane();
    const bool patterned = material.pattern() != SurfacePattern::None;
    GlShader* metalShader = (plane.enabled ? gl_->cutMetalMeshShader : gl_->metalMeshShader).get();
    const bool metal =
        metalShader && metalShader->IsBuilt() && IsLitShader(material) && material.GetFloat(Material::kMetallic) > 0.0f;
    GlShader* shader = metal       ? metalShader
                       : patterned ? (plane.enabled ? gl_->patternedCutMeshShader : gl_->patternedMeshShader).get()
                                   : (plane.enabled ? gl_->cutMeshShader : gl_->meshShader).get();
    if (shader != current) {
      shader->Use();
      prepare(shader);
      current = shader;
    }
    // The view mirrors z, so outward faces wind clockwise on screen; a mirrored model flips that.
    glFrontFace(glm::determinant(Mat4(model)) < 0.0f ? GL_CCW : GL_CW);
    // Through a cut the inside shows, so cut models keep their back faces.
    if (plane.enabled) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
    }
    shader->Set("uModel", model);
    shader->Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
    shader->Set("uModelScale", ModelScale(model));
    shader->Set("uColor", material.color().ToVec4());
    shader->Set("uEmission", IsLitShader(material) ? ColorSpace::SrgbToLinear(material.emissionColor())
                                                   : Rgb(material.emissionColor()));
    shader->Set("uMetallic", material.GetFloat(Material::kMetallic));
    shader->Set("uGlossiness", material.GetFloat(Material::kGlossiness));
    shader->Set("uCuttingPlane", Vec4(plane.normal, plane.distance));
    shader->Set("uLit", IsLitShader(material) ? 1 : 0);
    if (patterned) {
      shader->Set("uPatternRepeats", material.patternRepeatsPerUnit());
      shader->Set("uPatternGain", 2.0f);  // the pattern's mid grey leaves the colour as it is
      gl_->textures.Bind(PatternTexture(material.pattern()), kPatternTextureUnit);
    } else if (metal) {
      // The metal programs always take a pattern's detail: plain white, as it is.
      shader->Set("uPatternGain", 1.0f);
      gl_->textures.BindWhite(kPatternTextureUnit);
    }
    gl_->textures.Bind(material.mainTexture(), kMainTextureUnit);
    glBindVertexArray(buffers->vertexArray);
    glDrawElements(GL_TRIANGLES, buffers->indexCount, GL_UNSIGNED_INT, nullptr);
    ++meshDraws_;
  };

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const MeshItem& item : meshes.opaque) draw(item);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const MeshItem& item : meshes.translucent) draw(item);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

// A soft spot of the emission's colour around each glowing mesh, added to the screen. It sits at
// the mesh's centre, so the mesh's own front hides its middle and the glow shows round its edges.
void RenderSystem::DrawGlows(const MeshList& meshes) {
  if (glowStrength <= 0.0f) return;
  for (const std::vector<MeshItem>* list : {&meshes.opaque, &meshes.translucent}) {
    for (const MeshItem& item : *list) {
      if (!IsLitShader(*item.material)) continue;
      const Color& emission = item.material->emissionColor();
      const float brightest = std::max({emission.r, emission.g, emission.b});
      if (brightest <= glowThreshold) continue;
      const Bounds bounds = item.renderer->bounds();
      const Vec3 size = bounds.size();
      const float strength = glowStrength * std::min(1.0f, (brightest - glowThreshold) / (1.0f - glowThreshold));
      const Color colour(std::min(emission.r, 1.0f), std::min(emission.g, 1.0f), std::min(emission.b, 1.0f), strength);
      gl_->billboards.Add(bounds.center(), std::max({size.x, size.y, size.z}) * 2.2f, colour, gl_->cameraRight,
                          gl_->cameraUp);
      ++glows_;
    }
  }
  if (glows_ == 0) return;
  BeginBillboards();
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  gl_->billboards.Flush();
  EndBillboards();
}

// Billboards are tested against the scene's depth but do not hide one another.
void RenderSystem::BeginBillboards() {
  GlShader& shader = *gl_->particleShader;
  shader.Use();
  shader.Set("uViewProjection", gl_->viewProjection);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
}

void RenderSystem::EndBillboards() {
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void RenderSystem::DrawParticles() {
  std::vector<const ParticleSystem*> alpha;
  std::vector<const ParticleSystem*> additive;
  for (const SceneObject* root : world().RootObjects()) {
    for (const ParticleSystem* system : root->GetComponentsInChildren<ParticleSystem>()) {
      if (!system->IsActiveAndEnabled() || system->particleCount() == 0) continue;
      (system->settings.blendMode == ParticleBlendMode::Additive ? additive : alpha).push_back(system);
    }
  }
  if (alpha.empty() && additive.empty()) return;
  // Blended particles go first, so that glowing ones brighten smoke in front of them and behind
  // them alike.
  BeginBillboards();
  const auto draw = [&](const std::vector<const ParticleSystem*>& systems) {
    for (const ParticleSystem* system : systems) {
      for (const Particle& particle : system->particles()) {
        gl_->billboards.Add(system->WorldPosition(particle), particle.size, system->CurrentColor(particle),
                            gl_->cameraRight, gl_->cameraUp);
      }
    }
    gl_->billboards.Flush();
  };
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  draw(alpha);
  // The screen's alpha stays as it is: added light is not coverage.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  draw(additive);
  EndBillboards();
}

RgbaImage RenderSystem::ReadPixels() const { return gl_ ? GlDevice::ReadPixels() : RgbaImage{}; }

bool RenderSystem::WriteScreenshot(const std::string& path, std::string& error) const {
  if (!gl_) {
    error = "the renderer has no GL context; open a window before taking a screenshot";
    return false;
  }
  return ReadPixels().WritePng(path, error);
}

}  // namespace engine
