// Drum sounds of the tunes: kick, snare, hi-hats and a crash cymbal, each one hit to silence.
#pragma once

#include "content/synth/sample_buffer.h"
#include "content/synth/synth_random.h"

#include <cstddef>

namespace content {

// Velocities in [0, 1].
SampleBuffer KickHit(float velocity);
std::size_t KickHitLength();  // in samples, without rendering it
SampleBuffer SnareHit(float velocity, SynthRandom& random);
// Closed when open is false: a tick; open: a short sizzle.
SampleBuffer HatHit(float velocity, bool open, SynthRandom& random);
SampleBuffer CrashHit(float velocity, float ringSeconds, SynthRandom& random);

}  // namespace content
