// Bubble, strike and periodic tone renderers.
#include "content/synth/sound_parts.h"

#include "content/synth/envelope.h"
#include "content/synth/filters.h"
#include "content/synth/oscillator.h"

#include <array>
#include <cmath>

namespace content {

// Renders single struck or bubbling sounds by running an oscillator and a Percussive envelope side
// by side, one Next of each per sample, and computes periodic tones straight from a sample index.
// BubbleBlip sets the frequency anew before each sample while the oscillator keeps its phase, so
// the pitch glides without jumps: with rise 2 it is 1.41 times the start halfway through.
SampleBuffer BubbleBlip(float frequency, float rise, float seconds, float velocity) {
  Percussive envelope(0.003f, seconds * 0.35f, seconds);
  SampleBuffer blip(envelope.Length(), 0.0f);
  Oscillator tone(Waveform::Sine, frequency);
  const float length = static_cast<float>(blip.size());
  for (std::size_t i = 0; i < blip.size(); ++i) {
    tone.SetFrequency(frequency * std::pow(rise, static_cast<float>(i) / length));
    blip[i] = velocity * envelope.Next() * tone.Next();
  }
  return blip;
}

SampleBuffer MetalStrike(float frequency, float ringSeconds, float velocity, SynthRandom& random) {
  struct Partial {
    float ratio;
    float level;
    float ring;
  };
  static constexpr std::array<Partial, 5> kPartials{
      {{1.0f, 1.0f, 1.0f}, {2.71f, 0.6f, 0.55f}, {5.19f, 0.35f, 0.3f}, {8.47f, 0.2f, 0.18f}, {12.1f, 0.1f, 0.1f}}};
  const float length = ringSeconds * 6.0f;
  SampleBuffer strike(SamplesFor(length), 0.0f);
  for (const Partial& partial : kPartials) {
    const float hz = frequency * partial.ratio * random.Range(0.985f, 1.015f);
    // A sine above half the rate, 22050 Hz, would fold back as a false lower tone, so partials
    // over 18522 Hz are left out: at a frequency of 2000, the one with ratio 12.1.
    if (hz > 0.42f * kSampleRate) continue;
    Oscillator oscillator(Waveform::Sine, hz, random.Value());
    Percussive envelope(0.0008f, ringSeconds * partial.ring, length);
    for (float& sample : strike) sample += partial.level * envelope.Next() * oscillator.Next();
  }
  // The tick of the impact itself.
  Biquad air = Biquad::HighPass(4000.0f);
  Percussive tick(0.0003f, 0.0015f, 0.012f);
  for (std::size_t i = 0; i < tick.Length() && i < strike.size(); ++i)
    strike[i] += 0.6f * tick.Next() * air.Process(random.Bipolar());
  // The partial levels add up to 2.25, so this brings their sum back to about velocity.
  ApplyGain(strike, velocity / 2.2f);
  return strike;
}

float PeriodicSine(float frequency, std::size_t index) {
  // Whole cycles are dropped while still in double: at 26400 cycles, a minute of 440 Hz, a float
  // could only move in steps of 1/512 cycle.
  const double cycles = static_cast<double>(index) * frequency / kSampleRate;
  return FastSin(static_cast<float>(cycles - std::floor(cycles)));
}

}  // namespace content
