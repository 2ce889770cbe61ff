// Mug: the molten metal inside the bucket: its surface height and size, its slosh and its spill.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace game {

// On the object the bucket tilts, so that its local rotation and forward axis follow the tilt; the
// liquid body is its child. Every frame: the liquid turns towards level at mSloshSpeed degrees per
// second, leaning at most `difference` degrees from the vessel about x and z; a vessel whose
// forward axis lies 110 degrees or more from straight down pours one stream (a spill-particle
// object under spillPosition, and spillRiver shown) until it is righted; the liquid sits at local
// height 0.15 and scale minScale when empty, 0.55 and minScale + 0.15 when full; and one stopped
// stream whose last particle has died is destroyed.
class Mug : public engine::Component {
 public:
  static constexpr float kSpillAngle = 110.0f;  // degrees between forward and straight down

  void RequireReferences(engine::ReferenceCheck& check) const override;
  void Update() override;

  // Percent, 0 to 100; writing clamps.
  float MagmaLevel() const { return magmaLevel; }
  void SetMagmaLevel(float level);

  // Places and scales the liquid for `level` percent.
  void MagmaLevelMeth(float level);

  engine::Ref<engine::SceneObject> mLiquid;
  engine::ObjectTemplate spillParticle;  // builds one stream, its ParticleSystem on the root
  engine::Ref<engine::SceneObject> spillPosition;
  engine::Ref<engine::SceneObject> spillRiver;
  engine::Ref<engine::ParticleSystem> curParticle;
  std::vector<engine::Ref<engine::ParticleSystem>> particlesOnScene;  // stopped, still fading
  float magmaLevel = 0.0f;
  engine::Vec3 curPos{0.0f};
  float minScale = 0.75f;
  int mSloshSpeed = 60;  // degrees per second
  int difference = 25;   // degrees

 private:
  void Slosh();
  float ClampRotationValue(float value) const;
  void Spill();
  void StopParticle();
  void DestroyParticles();

  bool warnedNoStream_ = false;
};

}  // namespace game
