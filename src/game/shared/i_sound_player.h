// ISoundPlayer: how components that are not part of the sound subsystem play the stages' sounds.
#pragma once

#include "engine/core/sequence.h"
#include "game/shared/sound_type.h"

namespace game {

// The sound controller implements this and registers itself in AllTimeObjectReference.
class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;

  // The timed sequence of one playback, for the caller to start on one of its own components.
  virtual engine::Sequence PlaySound(SoundType soundType) = 0;
  // Stops the latest playback of the type, if it is still sounding.
  virtual void StopSound(SoundType soundType) = 0;
};

}  // namespace game
