// Oscillators: sine, triangle and band-limited saw and square at the synthesiser's rate.
#pragma once

namespace content {

// Sine of a phase given in cycles, from a table: accurate to about 1e-6 and much faster than std::sin.
float FastSin(float phaseCycles);

enum class Waveform { Sine, Triangle, Saw, Square };

class Oscillator {
 public:
  Oscillator(Waveform waveform, float frequency, float phaseCycles = 0.0f);

  void SetFrequency(float frequency);
  // One sample in [-1, 1]; then the phase moves on by one sample.
  float Next();

 private:
  Waveform waveform_;
  float phase_;
  float increment_ = 0.0f;
};

// Frequency of a MIDI note number (69 is A4 at 440 Hz).
float NoteFrequency(float midiNote);

}  // namespace content
