// Look-ups in the sound table and hand-over to the registered managers.
#include "game/audio/sound_event.h"

#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"

namespace game {
// Looks up entries by sound type and hands them to the manager that registered last. SomeSoundPlay
// and PlayMusic pass on what Find returns even when it is null, so both managers have to accept a
// null entry. A request made while no manager is registered is skipped with a warning.
const SomeSound* SoundEvent::Find(SoundType type) const {
  for (const SomeSound& sound : someSounds)
    if (sound.soundType == type) return &sound;
  // A found entry is returned as a pointer into someSounds, so callers must not keep it across
  // changes to that vector.
  return nullptr;
}

void SoundEvent::SomeSoundPlay(SoundType soundType) {
  SoundManager* manager = soundManager_.Get();
  if (manager == nullptr) {
    said_.Warning(
        "A sound was asked of the sound table before any SoundManager registered itself, so it is skipped; put a "
        "SoundManager in the start scene or a system object.");
    return;
  }
  manager->PlaySound(Find(soundType));
}

void SoundEvent::ButtonClick() { SomeSoundPlay(SoundType::GetItem); }

void SoundEvent::PlayMusic() {
  MusicManager* manager = musicManager_.Get();
  if (manager == nullptr) {
    said_.Warning(
        "Music was asked of the sound table before any MusicManager registered itself, so it is skipped; put a "
        "MusicManager in the start scene or a system object.");
    return;
  }
  manager->PlaySound(Find(SoundType::MainMelody));
}

void SoundEvent::SetManager(SoundManager& manager) { soundManager_ = engine::Ref<SoundManager>(&manager); }

void SoundEvent::SetMusicManager(MusicManager& manager) { musicManager_ = engine::Ref<MusicManager>(&manager); }

}  // namespace game
