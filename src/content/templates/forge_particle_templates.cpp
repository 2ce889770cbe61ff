// Settings of the fire, smoke and spill-stream effects.
#include "content/templates/forge_particle_templates.h"

#include "engine/core/scene_object.h"
#include "engine/render/particle_system.h"

namespace content {
namespace {

using engine::Color;
using engine::ParticleSystemSettings;

// Describes each effect as a block of particle settings and turns it into an object template
// through one shared helper. The settings are captured by value, so a template stays valid after
// the function that filled them returns. The name is captured as a bare pointer, which suits the
// string literals passed here but not a temporary string's buffer.
engine::ObjectTemplate ParticleTemplate(const char* name, ParticleSystemSettings settings) {
  return [name, settings](engine::SceneObject& root) {
    root.SetName(name);
    root.AddComponent<engine::ParticleSystem>().settings = settings;
  };
}

}  // namespace

engine::ObjectTemplate FireParticleTemplate() {
  ParticleSystemSettings fire;
  fire.duration = 1.0f;
  fire.playOnAwake = false;
  fire.startLifetime = {0.45f, 0.85f};
  fire.startSpeed = {1.0f, 2.0f};
  fire.startSize = {0.35f, 0.65f};
  fire.startColor = {Color(1.0f, 0.9f, 0.55f, 0.9f), Color(1.0f, 0.65f, 0.25f, 0.8f)};
  // Alpha runs down to zero at the end of life, so a flame fades out instead of vanishing at full
  // brightness.
  fire.colorOverLifetime = {
      {{0.0f, Color::White()}, {0.35f, Color(1.0f, 0.6f, 0.25f, 0.85f)}, {1.0f, Color(0.55f, 0.08f, 0.02f, 0.0f)}}};
  fire.blendMode = engine::ParticleBlendMode::Additive;
  fire.gravityModifier = -0.15f;  // hot gas speeds up as it rises
  fire.simulationSpace = engine::ParticleSimulationSpace::World;
  fire.rateOverTime = 70.0f;
  // At 70 a second and at most 0.85 seconds of life, about 60 flames are alive at once, well below
  // this cap.
  fire.maxParticles = 200;
  fire.shape = {engine::ParticleShapeType::Cone, 0.5f, 12.0f};
  fire.randomSeed = 17;
  return ParticleTemplate("FireParticles", fire);
}

engine::ObjectTemplate SmokeParticleTemplate() {
  ParticleSystemSettings smoke;
  smoke.duration = 1.0f;
  smoke.playOnAwake = false;
  smoke.startLifetime = {2.5f, 3.5f};
  smoke.startSpeed = {0.5f, 0.9f};
  smoke.startSize = {0.6f, 1.1f};
  smoke.startColor = {Color(0.3f, 0.3f, 0.32f, 0.55f), Color(0.45f, 0.44f, 0.44f, 0.45f)};
  // Smoke also starts at zero alpha and is fully in after 15% of its life, about 0.4 to 0.5
  // seconds, so puffs do not pop into view.
  smoke.colorOverLifetime = {
      {{0.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)}, {0.15f, Color::White()}, {1.0f, Color(0.8f, 0.8f, 0.8f, 0.0f)}}};
  smoke.simulationSpace = engine::ParticleSimulationSpace::World;
  smoke.rateOverTime = 12.0f;
  // Room for the steady state of 12 a second times 3.5 seconds, or 42 puffs; raise it along with
  // the rate or the lifetime.
  smoke.maxParticles = 60;
  smoke.shape = {engine::ParticleShapeType::Cone, 0.22f, 15.0f};
  smoke.randomSeed = 29;
  return ParticleTemplate("SmokeParticles", smoke);
}

engine::ObjectTemplate SpillStreamTemplate() {
  ParticleSystemSettings stream;
  stream.duration = 1.0f;
  stream.startLifetime = {0.55f, 0.65f};
  stream.startSpeed = {0.5f, 0.8f};
  stream.startSize = {0.16f, 0.24f};
  stream.startColor = {Color(1.0f, 0.75f, 0.3f, 1.0f), Color(1.0f, 0.55f, 0.15f, 1.0f)};
  // Alpha ends at 0.6 rather than zero, so the metal is still visible at the end of its fall.
  stream.colorOverLifetime = {{{0.0f, Color::White()}, {1.0f, Color(0.8f, 0.25f, 0.05f, 0.6f)}}};
  stream.blendMode = engine::ParticleBlendMode::Additive;
  stream.gravityModifier = 1.0f;
  stream.simulationSpace = engine::ParticleSimulationSpace::World;
  stream.rateOverTime = 90.0f;
  stream.maxParticles = 120;
  stream.shape = {engine::ParticleShapeType::Cone, 0.06f, 8.0f};
  stream.randomSeed = 41;
  return ParticleTemplate("SpillStream", stream);
}

}  // namespace content
