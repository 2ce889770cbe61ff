// Sounds of things hitting things: items landing in the basket and the mould breaking.
#pragma once

#include "engine/audio/audio_clip.h"

#include <cstddef>

namespace content {

constexpr int kClinkCount = 3;

// A metal item landing in the basket, variants 0 to 2 ("clink_1" ...).
engine::AudioClip SynthClink(int variant);
// Every variant is as long.
std::size_t ClinkSampleCount();
// The mould breaking apart under the hammer ("mould_crash").
engine::AudioClip SynthMouldCrash();
std::size_t MouldCrashSampleCount();

}  // namespace content
