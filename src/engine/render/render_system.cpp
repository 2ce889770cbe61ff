// RenderSystem: draws the world each frame on the current GL context: meshes, particles, then the UI.
#include "engine/render/render_system.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/gl_billboard_batch.h"
#include "engine/render/gl_mesh_cache.h"
#include "engine/render/gl_shader.h"
#include "engine/render/gl_shader_sources.h"
#include "engine/render/gl_texture_cache.h"
#include "engine/render/gl_ui_painter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace engine {

struct RenderSystem::Gl {
  std::unique_ptr<GlShader> meshShader;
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
};

RenderSystem::RenderSystem(World& world) : WorldSystem(world) {}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::AttachContext(std::string& error) {
  gl_.reset();
  if (!GlDevice::CheckContext(error)) return false;
  auto gl = std::make_unique<Gl>();
  namespace src = gl_shader_sources;
  gl->meshShader = GlShader::Build("lit", src::kMeshVertex, src::kMeshFragment, error);
  if (!gl->meshShader) return false;
  gl->particleShader = GlShader::Build("particle", src::kParticleVertex, src::kParticleFragment, error);
  if (!gl->particleShader) return false;
  gl->uiShader = GlShader::Build("ui", src::kUiVertex, src::kUiFragment, error);
  if (!gl->uiShader) return false;
  std::string fontError;
  std::unique_ptr<GlFont> font = GlFont::Load(fontPath, fontError);
  if (!font) Log::Warning(fontError + "; text is not drawn");
  gl->ui = std::make_unique<GlUiPainter>(*gl->uiShader, gl->textures, std::move(font));
  gl_ = std::move(gl);
  return true;
}

void RenderSystem::DetachContext() { gl_.reset(); }

void RenderSystem::RegisterSprite(const std::string& name, std::shared_ptr<Texture2D> texture) {
  sprites_[name] = std::move(texture);
}

int RenderSystem::textureUploadCount() const { return gl_ ? gl_->textures.uploadCount() : 0; }
int RenderSystem::meshUploadCount() const { return gl_ ? gl_->meshes.uploadCount() : 0; }

void RenderSystem::Render() {
  meshDraws_ = 0;
  if (!gl_) return;
  const glm::ivec2 viewport = GlDevice::ViewportSize();
  if (viewport.x <= 0 || viewport.y <= 0) return;
  GlDevice::Clear(clearColor);
  if (Camera* camera = Camera::main()) {
    // Rays through screen points must meet what is drawn, so the camera takes the viewport's size.
    if (camera->viewportSize() != Vec2(viewport)) camera->SetViewportSize(Vec2(viewport));
    const Transform& eye = camera->transform();
    gl_->viewProjection = camera->projectionMatrix() * camera->viewMatrix();
    gl_->cameraPosition = eye.position();
    gl_->cameraRight = eye.right();
    gl_->cameraUp = eye.up();
    DrawMeshes();
    DrawParticles();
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

void RenderSystem::DrawMeshes() {
  struct Item {
    MeshRenderer* renderer;
    const Material* material;
    float distance;
  };
  static const Material kDefaultMaterial;
  std::vector<Item> opaque;
  std::vector<Item> translucent;
  for (const SceneObject* root : world().RootObjects()) {
    for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) {
      if (!renderer->IsVisible()) continue;
      const Material* material = renderer->drawnMaterial();
      if (material == nullptr) material = &kDefaultMaterial;
      const float distance = glm::distance(renderer->transform().position(), gl_->cameraPosition);
      (material->color().a < 1.0f ? translucent : opaque).push_back({renderer, material, distance});
    }
  }
  std::stable_sort(translucent.begin(), translucent.end(),
                   [](const Item& a, const Item& b) { return a.distance > b.distance; });

  GlShader& shader = *gl_->meshShader;
  shader.Use();
  shader.Set("uViewProjection", gl_->viewProjection);
  shader.Set("uMainTexture", 0);
  const auto rgb = [](const Color& colour) { return Vec3(colour.r, colour.g, colour.b); };
  shader.Set("uToLight", -glm::normalize(lightDirection));
  shader.Set("uLightColor", rgb(lightColor));
  shader.Set("uFillColor", rgb(fillColor));
  shader.Set("uSkyAmbient", rgb(skyAmbientColor));
  shader.Set("uGroundAmbient", rgb(groundAmbientColor));
  shader.Set("uCameraPosition", gl_->cameraPosition);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glCullFace(GL_BACK);

  auto draw = [&](const Item& item) {
    const GlMeshBuffers* buffers = gl_->meshes.Get(item.renderer->mesh());
    if (buffers == nullptr) return;
    const Material& material = *item.material;
    const Mat4 model = item.renderer->transform().localToWorldMatrix();
    const CuttingPlane& plane = material.cuttingPlane();
    // The view mirrors z, so outward faces wind clockwise on screen; a mirrored model flips that.
    glFrontFace(glm::determinant(Mat4(model)) < 0.0f ? GL_CCW : GL_CW);
    // Through a cut the inside shows, so cut models keep their back faces.
    if (plane.enabled) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
    }
    shader.Set("uModel", model);
    shader.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
    shader.Set("uColor", material.color().ToVec4());
    const Color& emission = material.emissionColor();
    shader.Set("uEmission", Vec3(emission.r, emission.g, emission.b));
    shader.Set("uMetallic", material.GetFloat(Material::kMetallic));
    shader.Set("uGlossiness", material.GetFloat(Material::kGlossiness));
    shader.Set("uCut", plane.enabled ? 1 : 0);
    shader.Set("uCuttingPlane", Vec4(plane.normal, plane.distance));
    shader.Set("uLit", Material::IsKnownShader(material.shader()) && material.shader() != "lit" ? 0 : 1);
    gl_->textures.Bind(material.mainTexture());
    glBindVertexArray(buffers->vertexArray);
    glDrawElements(GL_TRIANGLES, buffers->indexCount, GL_UNSIGNED_INT, nullptr);
    ++meshDraws_;
  };

  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const Item& item : opaque) draw(item);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Item& item : translucent) draw(item);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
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
  GlShader& shader = *gl_->particleShader;
  shader.Use();
  shader.Set("uViewProjection", gl_->viewProjection);
  // Particles are tested against the scene's depth but do not hide one another. Blended ones go
  // first, so that glowing ones brighten smoke in front of them and behind them alike.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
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
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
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
