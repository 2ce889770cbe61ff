// Sounds of things hitting things: items landing in the basket and the mould breaking.
#pragma once

#include "engine/audio/audio_clip.h"

namespace content {

constexpr int kClinkCount = 3;

// A metal item landing in the basket, variants 0 to 2 ("clink_1" ...).
engine::AudioClip SynthClink(int variant);
// The mould breaking apart under the hammer ("mould_crash").
engine::AudioClip SynthMouldCrash();

}  // namespace content
