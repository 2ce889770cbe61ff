// SomeSound: one entry of the sound table, a type with its volume and alternative clips.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "game/shared/sound_type.h"

namespace game {

struct SomeSound {
  SoundType soundType = SoundType::MainMelody;
  // Shown as a volume bar by the project tools; 0 to 1.
  float soundVolume = 1.0f;
  // One is picked at random per playback.
  std::vector<std::shared_ptr<const engine::AudioClip>> audioClip;
};

}  // namespace game
