// ILevelManager: what other components call on the level scene's stage controller.
#pragma once

namespace game {

// The stage controller of a level scene implements this and registers itself as the LevelManager
// of CurrentSingleScriptsContainer; the score and the stage controls reach it only through here.
class ILevelManager {
 public:
  virtual ~ILevelManager() = default;

  // The basket holds at least the level's target weight: the go-to-melting button becomes pressable.
  virtual void BasketIsFull() = 0;
  // The basket fell below the target weight: the button becomes unpressable again.
  virtual void BasketIsNotFull() = 0;
  // The go-to-melting button was clicked: collecting ends, melting begins.
  virtual void EnableMetalMelting() = 0;
  // The melt control was pressed; a melting tick comes at once and then every 0.3 s.
  virtual void StartMelting() = 0;
  // The melt control was released.
  virtual void EndMelting() = 0;
  // One melting tick of 10 percentage points.
  virtual void MakeMelting() = 0;
  // The cast control was pressed: the bucket tilts and pours.
  virtual void MakePourFromBasket() = 0;
  // The cast control was released, or the bucket is empty.
  virtual void StopPourFromBasket() = 0;
  // The hammer-shot panel was pressed.
  virtual void HummerShot() = 0;
};

}  // namespace game
