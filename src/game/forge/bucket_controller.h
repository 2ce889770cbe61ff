// BucketController: fills and empties the bucket's lava, and swings and tilts the bucket to pour.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_clock.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace engine {
class SceneObject;
}

namespace game {

class CurrentSingleScriptsContainer;
class Mug;

// On the bucket, beside its Mug. The lava level glides to each new amount in 1.5 s of physics
// steps; while the cast control is held the bucket glides in 0.5 s to the hanging point and pitches
// to maxRotationByX, and on release glides back to where it stood and to minRotationByX. Each glide
// starts from the present pose or level, so a new request never makes it jump, and lands exactly
// on its target. The tilt is only shown: the level stage controller decides how much is poured.
class BucketController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Registers as the level's bucket, remembers where it stands, hides an empty bucket's lava.
  void Awake() override;

  // Glides the lava level to `percentage` (0 to 100; the vessel clamps it). A value below the
  // present level marks the bucket as poured from; any value above 0 shows the lava.
  void ChangeLava(float percentage);
  // Starts the swing to the hanging point, unless a tilt is already held.
  void MakeRotateByPlayer();
  // Starts the swing back to the resting place, unless no tilt is held.
  void StopRotateByPlayer();

  // True once the lava was asked to go down; never reset here.
  bool WasRotatedByPlayer() const { return wasRotatedByPlayer_; }
  void SetWasRotatedByPlayer(bool value) { wasRotatedByPlayer_ = value; }

  // The glides' lengths in whole physics steps (1.5 s and 0.5 s), so t reaches exactly 1.
  static constexpr int kLavaSteps = 1'500'000 / engine::kFixedStepMicros;
  static constexpr int kRotateSteps = 500'000 / engine::kFixedStepMicros;

  CurrentSingleScriptsContainer* currentSingleScriptsContainer = nullptr;
  engine::Ref<Mug> mugController;
  float minRotationByX = 0.0f;  // degrees about x at rest
  engine::Ref<engine::SceneObject> hangingTransform;
  float maxRotationByX = -45.0f;  // degrees about x while pouring
  engine::Ref<engine::SceneObject> liquidObject;
  engine::SequenceHandle increaseLavaCoroutine;
  engine::SequenceHandle rotateByPlayerCoroutine;
  bool isRotatingByPlayer = false;
  engine::Vec3 startPosition{0.0f};

 private:
  engine::Sequence RotateByPlayerInterpolate(float toXRotation, engine::Vec3 fromPosition, engine::Vec3 toPosition);
  engine::Sequence ChangeLavaInterpolate(float percentage);
  void StopRotateByPlayerCoroutine();

  bool wasRotatedByPlayer_ = false;
};

}  // namespace game
