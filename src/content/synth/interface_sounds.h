// Sounds of the interface and the reward: the button tap and the statuette fanfare.
#pragma once

#include "engine/audio/audio_clip.h"

namespace content {

// A soft, bright tap for buttons ("button").
engine::AudioClip SynthButton();
// A short brass fanfare for the statuette ("fanfare").
engine::AudioClip SynthFanfare();

}  // namespace content
