// The vessel's liquid: slosh towards level, the stream while tipped, and the clean-up of old streams.
#include "game/forge/mug.h"

#include <algorithm>

#include "engine/core/game_clock.h"
#include "engine/core/log.h"
#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"

namespace game {
namespace {

// A pose authored at exactly the spill angle reads a few millionths of a degree off after the
// rotation maths; this close counts as reached.
constexpr float kAngleTolerance = 1e-3f;

}  // namespace

// Derives the liquid's look from the vessel's tilt and magmaLevel once per frame. Slosh sets the
// liquid's rotation, Spill starts or stops the stream, and MagmaLevelMeth sets height and scale. A
// stopped stream moves from curParticle to particlesOnScene, where DestroyParticles waits for its
// last particle before removing the object.
void Mug::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("mLiquid", mLiquid);
  check.Require("spillParticle", spillParticle);
  check.Require("spillPosition", spillPosition);
  check.Require("spillRiver", spillRiver);
}

void Mug::SetMagmaLevel(float level) { magmaLevel = engine::math::Clamp(level, 0.0f, 100.0f); }

void Mug::Update() {
  Slosh();
  Spill();
  MagmaLevelMeth(magmaLevel);
  if (!particlesOnScene.empty()) DestroyParticles();
}

void Mug::Slosh() {
  if (!mLiquid) return;
  engine::Transform& liquid = mLiquid->transform();
  // The inverse of the vessel's own rotation cancels its tilt, so a liquid turned this far lies
  // level in the vessel's parent space.
  const engine::Quat level = engine::math::Inverse(transform().localRotation());
  const float maxDegrees = static_cast<float>(mSloshSpeed) * engine::Time::deltaTime();
  const engine::Vec3 euler =
      engine::math::EulerAngles(engine::math::RotateTowards(liquid.localRotation(), level, maxDegrees));
  liquid.SetLocalEulerAngles({ClampRotationValue(euler.x), euler.y, ClampRotationValue(euler.z)});
}

// Euler angles here run from 0 to 360, so a small negative lean reads as a value just under 360
// and needs its own range. With a bound of 25, 40 becomes 25, 300 becomes 335, and 340 stays.
float Mug::ClampRotationValue(float value) const {
  const float bound = static_cast<float>(difference);
  if (value > 180.0f) return engine::math::Clamp(value, 360.0f - bound, 360.0f);
  return engine::math::Clamp(value, 0.0f, bound);
}

void Mug::Spill() {
  // A horizontal forward axis gives 90 degrees, so the spill begins once it points 20 degrees
  // above the horizon.
  const float angle = engine::math::Angle(engine::Vec3(0.0f, -1.0f, 0.0f), transform().forward());
  if (angle >= kSpillAngle - kAngleTolerance) {
    // A running stream is kept while the vessel stays tipped; without this check each frame would
    // add another.
    if (curParticle || !spillParticle || !spillPosition) return;
    engine::SceneObject& stream = world().Instantiate(spillParticle, spillPosition.Get());
    curParticle = stream.GetComponent<engine::ParticleSystem>();
    if (!curParticle) {
      // curParticle stays null here, so an object left in place would be joined by another on the
      // next tipped frame.
      world().Destroy(stream);
      if (!warnedNoStream_) {
        warnedNoStream_ = true;
        engine::Log::Warning(
            "the Mug's spill template has no ParticleSystem on its root object, so no stream is "
            "poured; put the stream's ParticleSystem on the template's root");
      }
      return;
    }
    if (spillRiver) spillRiver->SetActive(true);
    return;
  }
  if (!curParticle) return;
  StopParticle();
  if (spillRiver) spillRiver->SetActive(false);
}

void Mug::StopParticle() {
  particlesOnScene.push_back(curParticle);
  curParticle->Stop();
  curParticle = nullptr;
}

void Mug::DestroyParticles() {
  // A stream destroyed from elsewhere has nothing left to fade; it only leaves the list.
  std::erase_if(particlesOnScene, [](const engine::Ref<engine::ParticleSystem>& stream) { return !stream; });
  const auto finished =
      std::find_if(particlesOnScene.begin(), particlesOnScene.end(),
                   [](const engine::Ref<engine::ParticleSystem>& stream) { return stream->particleCount() <= 0; });
  if (finished == particlesOnScene.end()) return;
  // The object is fetched before the erase, which makes the iterator invalid.
  engine::SceneObject& stream = (*finished)->sceneObject();
  particlesOnScene.erase(finished);
  world().Destroy(stream);
}

void Mug::MagmaLevelMeth(float level) {
  if (!mLiquid) return;
  engine::Transform& liquid = mLiquid->transform();
  const float fill = level / 100.0f;
  const engine::Vec3 position = liquid.localPosition();
  // At 50 percent the height is 0.35 and the scale is minScale + 0.075.
  liquid.SetLocalPosition({position.x, 0.15f + 0.4f * fill, position.z});
  // The scale is written only when the height differs from the last one stored, so a new minScale
  // shows at the next change of level.
  if (liquid.localPosition().y != curPos.y) liquid.SetLocalScale(engine::Vec3(minScale + 0.15f * fill));
  curPos = liquid.localPosition();
}

}  // namespace game
