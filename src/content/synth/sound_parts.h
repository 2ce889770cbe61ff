// Small sound parts that several effects are built from: bubbles, metal strikes and periodic tones.
#pragma once

#include "content/synth/sample_buffer.h"
#include "content/synth/synth_random.h"

#include <cstddef>

namespace content {

constexpr float kEffectPeak = 0.89f;  // about -1 dBFS

// A bubble popping: a sine gliding up by rise (2 = an octave) over its short life.
SampleBuffer BubbleBlip(float frequency, float rise, float seconds, float velocity);
// A small metal piece struck: inharmonic partials around frequency, ringing ringSeconds, detuned
// a little at random.
SampleBuffer MetalStrike(float frequency, float ringSeconds, float velocity, SynthRandom& random);
// A sine at sample index of a tone whose whole cycles fit a loop: computed from the index, so it
// repeats exactly however long the loop.
float PeriodicSine(float frequency, std::size_t index);

}  // namespace content
