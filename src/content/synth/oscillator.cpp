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

float NoteFrequency(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

}  // namespace content
