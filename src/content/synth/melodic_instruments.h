// Pitched instruments of the tunes and jingles; each renders one note from its onset to silence.
#pragma once

#include "content/synth/sample_buffer.h"
#include "content/synth/synth_random.h"

namespace content {

// Frequencies in Hz, gates (how long the note is held) in seconds, velocities in [0, 1].

// Wooden bar struck by a soft mallet: a fundamental with quickly fading overtones at 4x and 10x.
SampleBuffer MarimbaNote(float frequency, float velocity);
// Plucked string (Karplus-Strong); brightness in [0, 1] sets how metallic the pluck is.
SampleBuffer PluckNote(float frequency, float velocity, float brightness, float ringSeconds, SynthRandom& random);
// Soft square-wave lead with a delayed vibrato, for chiptune-like melodies.
SampleBuffer LeadNote(float frequency, float gate, float velocity);
// Round bass: triangle and sine with a touch of saw, short and bouncy.
SampleBuffer BassNote(float frequency, float gate, float velocity);
// Glockenspiel-like bell with inharmonic overtones.
SampleBuffer BellNote(float frequency, float velocity);
// Brassy saw whose filter opens on the attack, for fanfares.
SampleBuffer BrassNote(float frequency, float gate, float velocity);

}  // namespace content
