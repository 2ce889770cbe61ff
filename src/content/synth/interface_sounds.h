// Sounds of the interface and the reward: the button tap and the statuette fanfare.
#pragma once

#include "engine/audio/audio_clip.h"

#include <cstddef>

namespace content {

// A soft, bright tap for buttons ("button").
engine::AudioClip SynthButton();
std::size_t ButtonSampleCount();
// A short brass fanfare for the statuette ("fanfare").
engine::AudioClip SynthFanfare();
std::size_t FanfareSampleCount();

}  // namespace content
