// Table sine and polyBLEP oscillators.
#include "content/synth/oscillator.h"

#include <cmath>

namespace content {
// Wraps the starting phase into one cycle, so -0.25 becomes 0.75, and converts MIDI notes to
// hertz: 81 gives 880.
Oscillator::Oscillator(Waveform waveform, float frequency, float phaseCycles)
    : waveform_(waveform), phase_(phaseCycles - std::floor(phaseCycles)) {
  SetFrequency(frequency);
}

float NoteFrequency(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

}  // namespace content
