// Building a candidate statuette and its sparkle.
#include "content/templates/statuette_template.h"

#include <utility>

#include "content/game_assets.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/prize/oscar_controller.h"

namespace content {
namespace {

// Small warm-white glints rising slowly around the statuette.
engine::ParticleSystem& AddSparkle(engine::SceneObject& statuette) {
  engine::SceneObject& sparkle = statuette.world().CreateObject("Sparkle", &statuette);
  sparkle.transform().SetLocalPosition({0.0f, 0.7f, 0.0f});
  auto& particles = sparkle.AddComponent<engine::ParticleSystem>();
  // A reference, not a copy: the assignments below write straight into the component's settings.
  engine::ParticleSystemSettings& s = particles.settings;
  s.duration = 2.0f;
  s.looping = true;
  s.playOnAwake = true;
  s.startLifetime = {0.6f, 1.2f};
  s.startSpeed = {0.15f, 0.45f};
  s.startSize = {0.05f, 0.11f};
  s.startColor = {engine::Color(1.0f, 0.95f, 0.7f, 1.0f), engine::Color(1.0f, 0.8f, 0.35f, 1.0f)};
  s.gravityModifier = -0.02f;
  // 24 a second living at most 1.2 seconds makes about 29 glints at once, half of this cap.
  s.maxParticles = 60;
  s.rateOverTime = 24.0f;
  s.shape.type = engine::ParticleShapeType::Sphere;
  s.shape.radius = 0.55f;
  sparkle.SetActive(false);
  return particles;
}

}  // namespace

// The returned controller is a component of the new statuette, so the reference is good only as
// long as that object exists.
game::OscarController& BuildStatuette(engine::SceneObject& parent, std::shared_ptr<const engine::Mesh> mesh,
                                      const engine::Vec3& localPosition, GameAssets& assets) {
  // The mesh is dereferenced for its name, so it must not be null. This has to happen before the
  // pointer is moved into the renderer below.
  engine::SceneObject& statuette = parent.world().CreateObject("Statuette " + mesh->name(), &parent);
  statuette.transform().SetLocalPosition(localPosition);
  auto& renderer = statuette.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::move(mesh));
  // Created afresh on each call, so a change the controller makes to one statuette's material
  // leaves the others alone.
  auto material = std::make_shared<engine::Material>("lit");
  material->SetFloat(engine::Material::kMetallic, 1.0f);
  material->SetFloat(engine::Material::kGlossiness, 0.75f);
  // The renderer gets a copy of the pointer and the controller takes this one, so both refer to
  // the same material and a colour set by the controller shows on the model.
  renderer.SetSharedMaterial(material);

  auto& oscar = statuette.AddComponent<game::OscarController>();
  oscar.material = std::move(material);
  oscar.metalColorsContainer = &assets.metalColorsContainer;
  oscar.currentLevelInfo = &assets.currentLevelInfo;
  oscar.currentPlayerScore = &assets.currentPlayerScore;
  oscar.oscarParticle = &AddSparkle(statuette);
  // Switched off last, once the controller has all its references and its sparkle.
  statuette.SetActive(false);
  return oscar;
}

}  // namespace content
