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
class ConveyorItemsGenerator;
class CurrentLevelInfo;
class CurrentPlayerScore;
class CurrentSingleScriptsContainer;
class PoolController;
class UiController;

// One in every level scene. The stages follow one another and never go back: collecting (throw
// items into the basket; the go-to-melting button is pressable while the basket holds the target
// weight), melting (hold the melt control: 10 % at once and every 0.3 s; at 100 %, after 1 s,
// casting), casting (hold the cast control: every 0.2 s the mould fills by the level's pour speed
// x 0.2; a release after a pour tick, or an empty bucket, leads 1 s later to opening), opening
// (the hammer-shot press decides the shot star). The weight star is decided as melting begins, the
// pour star as opening begins, the shot star at the press; each at most once per level.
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

 private:
  // The collecting stage: camera to Collect, the pool filled, ten items on the belt.
  void StartCurrentLevel();
  void EnableMetalCasting();
  void EnableBoxOpening();
  engine::Sequence MeltingCoroutine();
  engine::Sequence StartCastingAfterPause(float time);
  engine::Sequence PourTimerCoroutine();
  engine::Sequence StartBoxOpeningAfterPause(float time);

  UiController* Ui() const;
  void MoveCamera(CameraPositionState state) const;
  void PlaySound(SoundType soundType);
  void StopSound(SoundType soundType) const;
  void ReportStage(std::string_view stage) const;

  bool pouredThisPress_ = false;  // a pour tick came since the cast control was pressed
  bool pourCompleted_ = false;    // the opening has been requested; no second pour
  bool shotTaken_ = false;        // one blow per level
};

}  // namespace game
