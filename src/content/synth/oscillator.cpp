// Table sine and polyBLEP oscillators.
#include "content/synth/oscillator.h"

#include "content/synth/sample_buffer.h"

#include <array>
#include <cmath>

namespace content {
namespace {

constexpr int kTableSize = 4096;

const std::array<float, kTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> values{};
    for (int i = 0; i <= kTableSize; ++i) values[i] = static_cast<float>(std::sin(2.0 * M_PI * i / kTableSize));
    return values;
  }();
  return table;
}

// Removes the step of a saw or square edge at phase 0 (polyBLEP), which would otherwise alias.
float PolyBlep(float phase, float increment) {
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

}  // namespace

float FastSin(float phaseCycles) {
  const float wrapped = phaseCycles - std::floor(phaseCycles);
  const float position = wrapped * kTableSize;
  const int index = static_cast<int>(position);
  const float fraction = position - static_cast<float>(index);
  const auto& table = SineTable();
  return table[index] + (table[index + 1] - table[index]) * fraction;
}

Oscillator::Oscillator(Waveform waveform, float frequency, float phaseCycles)
    : waveform_(waveform), phase_(phaseCycles - std::floor(phaseCycles)) {
  SetFrequency(frequency);
}

void Oscillator::SetFrequency(float frequency) { increment_ = frequency / static_cast<float>(kSampleRate); }

float Oscillator::Next() {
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

float NoteFrequency(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

}  // namespace content
