// The looping background tunes: a cheerful main melody and its alternatives.
#pragma once

#include "engine/audio/audio_clip.h"

#include <cstddef>

namespace content {

constexpr int kMainMelodyCount = 3;

// Variant 0 is the main melody; each variant is a different tune of 16 bars (well over 20 s) that
// loops seamlessly. Named "melody_1", "melody_2", ...
engine::AudioClip SynthMainMelody(int variant);
std::size_t MainMelodySampleCount(int variant);

}  // namespace content
