// SoundEvent: the shared sound table, and the way in for sounds played through the pooled manager
// and for the background music.
#pragma once

#include <vector>

#include "engine/core/log_once.h"
#include "engine/core/object.h"
#include "game/audio/some_sound.h"
#include "game/shared/sound_type.h"

namespace game {

class MusicManager;
class SoundManager;

class SoundEvent {
 public:
  // The first entry of the type, in list order; none when the table has no entry for it.
  const SomeSound* Find(SoundType type) const;

  // Plays the type's entry (or none) on the registered SoundManager.
  void SomeSoundPlay(SoundType soundType);
  // Bound to buttons' clicks: the GetItem sound.
  void ButtonClick();
  // Passes the MainMelody entry (or none) to the registered MusicManager.
  void PlayMusic();

  // The managers register themselves when they are created; the last of each kind wins.
  void SetManager(SoundManager& manager);
  void SetMusicManager(MusicManager& manager);
  SoundManager* soundManager() const { return soundManager_.Get(); }
  MusicManager* musicManager() const { return musicManager_.Get(); }

  std::vector<SomeSound> someSounds;
  bool playMusic = true;
  bool playSound = true;  // sound effects; while off every playback object stays silent

 private:
  engine::Ref<SoundManager> soundManager_;
  engine::Ref<MusicManager> musicManager_;
  engine::LogOnce said_;  // the table lives for the run, so each warning is said once a run
};

}  // namespace game
