// HummerController: the hammer of the level scene: its rest pose, the two-phase kicks and the drop.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/sequence.h"
#include "game/prize/kick_done_callback.h"

namespace engine {
class RigidBody;
}

namespace game {

class CurrentSingleScriptsContainer;

// A kick winds the hammer up to the raised pose (t grows by power per second) and then strikes it
// down to the striking pose (t grows by power x 1.3 + 3 per second); each phase lands exactly on its
// pose in whole physics steps, and OnKickWasDone fires once when the strike has landed. A kick
// begun while one runs takes its place from the current pose, so there is one blow and one call.
// After DropHummer the body belongs to physics and kicks do nothing until the hammer is enabled
// again.
class HummerController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Init: the rest pose, the registration, the kinematic body.
  void OnEnable() override;
  // Drops every subscriber of OnKickWasDone.
  void OnDisable() override;

  // A kick of power hardKickValue, for a perfect shot.
  void KickHard();
  // A kick of power easyKickValue.
  void KickEasy();
  // Ends any kick and hands the hammer to physics with a unit forward push for one step.
  void DropHummer();
  bool IsKicking() const { return kickCoroutine.IsRunning(); }

  CurrentSingleScriptsContainer* currentSingleContainer = nullptr;
  engine::Ref<engine::RigidBody> rigidBody;
  // The three poses: each marker object's world position and rotation.
  engine::Ref<engine::SceneObject> kickVerticalPosition;  // raised, above the mould
  engine::Ref<engine::SceneObject> kickPosition;          // striking, on the mould
  engine::Ref<engine::SceneObject> hummerBasePosition;    // at rest
  float hardKickValue = 8.0f;
  float easyKickValue = 5.0f;
  KickDoneCallback OnKickWasDone;
  engine::SequenceHandle kickCoroutine;

  static constexpr float kStrikePowerFactor = 1.3f;
  static constexpr float kStrikePowerBonus = 3.0f;

 private:
  void Init();
  void EnableKinematic(bool enable);
  void BeginKick(float power);
  // The wind-up to toPosition / toRotation, then the strike.
  engine::Sequence MoveCoroutineInterpolate(engine::Vec3 toPosition, engine::Quat toRotation, float power);
  // The strike; fires OnKickWasDone when it has landed.
  engine::Sequence RotateCoroutineInterpolate(engine::Vec3 toPosition, engine::Quat toRotation, float power);
  // Moves from the current pose to the target, t growing by `perSecond` per second in whole steps.
  engine::Sequence Interpolate(engine::Vec3 toPosition, engine::Quat toRotation, float perSecond);

  bool dropped_ = false;
};

}  // namespace game
