// LevelManager: runs the stages of one level, from the loaded level scene to the hand-back.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "game/camera/camera_position_state.h"
#include "game/shared/i_level_manager.h"
#include "game/shared/sound_type.h"

namespace game {

class AllTimeObjectReference;
class BucketController;
class ContainerController;
class ConveyorItemsGenerator;
class CurrentLevelInfo;
class CurrentPlayerScore;
class CurrentSingleScriptsContainer;
class FireplaceBehavior;
class HummerController;
class PoolController;
class UiController;

// One in every level scene. The stages follow one another and never go back: collecting (throw
// items into the basket; the go-to-melting button is pressable while the basket holds the target
// weight), melting (hold the melt control: 10 % at once and every 0.3 s; at 100 %, after 1 s,
// casting), casting (hold the cast control: every 0.2 s the mould fills by the level's pour speed
// x 0.2; a release once the bucket's lava was lowered, or an empty bucket, leads 1 s later to
// opening), opening (a press on the hammer-shot panel; the blow lands), breaking (0.1 s later the
// hammer drops and the mould breaks), prize view (1 s later, for 5 s), end (the game manager
// reports the level and starts the next). The weight star is decided as melting begins, the pour
// star as opening begins, the shot star at the press. One completed pour and one blow per level:
// later presses of the cast control or the hammer-shot panel do nothing.
class LevelManager : public engine::Component, public ILevelManager {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Registers as the level's LevelManager and subscribes StartCurrentLevel to OnStartLevel.
  void Awake() override;
  void OnDestroy() override;

  void BasketIsFull() override;
  void BasketIsNotFull() override;
  void EnableMetalMelting() override;
  void StartMelting() override;
  void EndMelting() override;
  void MakeMelting() override;
  void MakePourFromBasket() override;
  void StopPourFromBasket() override;
  void HummerShot() override;

  engine::Ref<ConveyorItemsGenerator> conveyorItemsGenerator;
  engine::Ref<PoolController> poolController;
  engine::Ref<FireplaceBehavior> fireplaceBehavior;      // activated for melting, deactivated for casting
  engine::Ref<HummerController> hummerController;        // activated when the opening begins
  engine::Ref<ContainerController> containerController;  // activated for casting
  CurrentSingleScriptsContainer* currentSingleScriptsContainer = nullptr;
  AllTimeObjectReference* allTimeObjectReference = nullptr;
  CurrentLevelInfo* currentLevelInfo = nullptr;
  CurrentPlayerScore* currentPlayerScore = nullptr;
  engine::SequenceHandle pourTimeCoroutine;
  engine::SequenceHandle meltingCoroutine;
  float pourInterval = 0.2f;

  static constexpr float kMeltingTick = 10.0f;      // percentage points per melting tick
  static constexpr float kMeltingInterval = 0.3f;   // seconds between melting ticks
  static constexpr float kPauseBeforeStage = 1.0f;  // seconds before casting and before opening
  static constexpr float kHammerBarHidePause = 1.2f;
  static constexpr float kBreakPause = 0.1f;      // from the blow to the mould breaking
  static constexpr float kPrizeViewPause = 1.0f;  // from the break to the prize view
  static constexpr float kPrizeViewTime = 5.0f;   // the prize view, then the level ends

 private:
  // The collecting stage: camera to Collect, the pool filled, ten items on the belt.
  void StartCurrentLevel();
  void EnableMetalCasting();
  void EnableBoxOpening();
  // The blow has landed: the breaking begins.
  void AfterHummerShotEffect();
  void EnableOscarViewing();
  void EndLevel();
  engine::Sequence MeltingCoroutine();
  engine::Sequence StartCastingAfterPause(float time);
  engine::Sequence PourTimerCoroutine();
  engine::Sequence StartBoxOpeningAfterPause(float time);
  engine::Sequence BrokeCoroutine(float pause);
  engine::Sequence OscarViewAfterPause(float time);
  engine::Sequence EndLevelAfterPause();

  BucketController* Bucket() const;
  HummerController* Hammer() const;

  UiController* Ui() const;
  void MoveCamera(CameraPositionState state) const;
  void PlaySound(SoundType soundType);
  void StopSound(SoundType soundType) const;
  void ReportStage(std::string_view stage) const;

  bool pourCompleted_ = false;  // the opening has been requested; no second pour
  bool shotTaken_ = false;      // one blow per level
};

}  // namespace game
