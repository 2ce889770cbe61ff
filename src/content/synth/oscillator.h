// Oscillators: sine, triangle and band-limited saw and square at the synthesiser's rate.
#pragma once

#include "content/synth/sample_buffer.h"

#include <array>
#include <cmath>

namespace content {

namespace sine_table {
constexpr int kSize = 4096;
inline const std::array<float, kSize + 1>& Values() {
  static const auto table = [] {
    std::array<float, kSize + 1> values{};
    for (int i = 0; i <= kSize; ++i) values[i] = static_cast<float>(std::sin(2.0 * M_PI * i / kSize));
    return values;
  }();
  return table;
}
}  // namespace sine_table

// Sine of a phase given in cycles, from a table: accurate to about 1e-6 and much faster than std::sin.
// Inline: most notes take one or more a sample.
inline float FastSin(float phaseCycles) {
  const float wrapped = phaseCycles - std::floor(phaseCycles);
  const float position = wrapped * sine_table::kSize;
  const int index = static_cast<int>(position);
  const float fraction = position - static_cast<float>(index);
  const auto& table = sine_table::Values();
  return table[index] + (table[index + 1] - table[index]) * fraction;
}

enum class Waveform { Sine, Triangle, Saw, Square };

class Oscillator {
 public:
  Oscillator(Waveform waveform, float frequency, float phaseCycles = 0.0f);

  void SetFrequency(float frequency) { increment_ = frequency / static_cast<float>(kSampleRate); }
  // One sample in [-1, 1]; then the phase moves on by one sample. Inline: it runs once per sample of
  // most notes.
  float Next() {
    float value = 0.0f;
    switch (waveform_) {
      case Waveform::Sine:
        value = FastSin(phase_);
        break;
      case Waveform::Triangle:
        value = phase_ < 0.5f ? 4.0f * phase_ - 1.0f : 3.0f - 4.0f * phase_;
        break;
      case Waveform::Saw:
        value = 2.0f * phase_ - 1.0f - PolyBlep(phase_, increment_);
        break;
      case Waveform::Square: {
        value = phase_ < 0.5f ? 1.0f : -1.0f;
        value += PolyBlep(phase_, increment_);
        float shifted = phase_ + 0.5f;
        if (shifted >= 1.0f) shifted -= 1.0f;
        value -= PolyBlep(shifted, increment_);
        break;
      }
    }
    phase_ += increment_;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return value;
  }

 private:
  // Removes the step of a saw or square edge at phase 0 (polyBLEP), which would otherwise alias.
  static float PolyBlep(float phase, float increment) {
    if (phase < increment) {
      const float t = phase / increment;
      return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - increment) {
      const float t = (phase - 1.0f) / increment;
      return t * t + t + t + 1.0f;
    }
    return 0.0f;
  }

  Waveform waveform_;
  float phase_;
  float increment_ = 0.0f;
};

// Frequency of a MIDI note number (69 is A4 at 440 Hz).
float NoteFrequency(float midiNote);

}  // namespace content
