// DraggableItem: the throw of one scrap item to the basket's goal point, and the drag step.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "game/throwing/i_draggable.h"

namespace engine {
class RigidBody;
class SceneObject;
}  // namespace engine

namespace game {

class ColliderController;
class CurrentSingleScriptsContainer;
class ItemController;

// One on each item, beside its ItemController.
class DraggableItem : public engine::Component, public IDraggable {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Each time the item comes out of the pool: kinematic on the belt, draggable, not spinning.
  void OnEnable() override;

  void MoveTo(const engine::Vec2& delta) override;
  bool CanBeDragged() const override { return canBeDragged_; }
  void SetCanBeDragged(bool value) override { canBeDragged_ = value; }
  // InDrag, dynamic, with the velocity that carries the item over an apex kThrowApexHeight above
  // it down to the goal, then LetGo (Default, tap collider off). When the goal lies above that apex
  // the apex is raised to kApexClearance above the goal; when no arc exists at all (gravity not
  // downward, or no goal registered) the item stays as it was, with a warning.
  void ThrowTo() override;
  // Governed collider off, state Default, no longer draggable.
  void LetGo() override;

  // Sets the body's kinematic flag, only when it differs.
  void EnableKinematic(bool enable);
  // Sets the body's velocity for the arc from a over an apex maxHeight above a down to b; false
  // when no such arc exists, and nothing is changed then.
  bool BuildTrajectoryDt(const engine::Vec3& a, const engine::Vec3& b, float maxHeight);

  static constexpr float kThrowApexHeight = 2.0f;
  static constexpr float kApexClearance = 0.5f;
  static constexpr float kCatchTime = 6.0f;  // seconds: a flight and a rest

  engine::Ref<engine::SceneObject> childModelTransform;
  engine::Ref<engine::RigidBody> rigidbody;
  engine::Ref<ItemController> itemController;
  engine::Vec3 dragRotation{0.0f, 10.0f, 0.0f};  // degrees per physics step of the spin
  engine::Ref<ColliderController> colliderController;
  CurrentSingleScriptsContainer* currentSingleScriptsReferences = nullptr;
  engine::SequenceHandle rotateCoroutine;
  bool isInRotating = false;

 private:
  void StartRotation();
  void Rotate();
  // Spins the model once per physics step; once started, until the item is deactivated.
  engine::Sequence RotateCoroutine();
  // kCatchTime after a throw, an item that neither lies in the basket nor was taken back by the
  // floor goes back to the pool, free again.
  engine::Sequence ReturnIfNotCaught();

  bool canBeDragged_ = true;
};

}  // namespace game
