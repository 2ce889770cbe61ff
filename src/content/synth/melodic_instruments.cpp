// Note renderers for the pitched instruments.
#include "content/synth/melodic_instruments.h"

#include "content/synth/envelope.h"
#include "content/synth/filters.h"
#include "content/synth/oscillator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace content {
namespace {

// Renders pitched notes into float buffers in three ways. Struck notes sum sine partials over a
// fixed length, the plucked string feeds a noise-filled delay line back into itself, and held
// notes run oscillators through a filter under a gated envelope. The length functions use the same
// constants and shapes as the renderers, so a caller can place a note before rendering it; change
// both together.
constexpr float kMarimbaSeconds = 1.2f;
constexpr float kBellSeconds = 2.0f;
constexpr AdsrShape kLeadShape{0.012f, 0.12f, 0.65f, 0.09f};
constexpr AdsrShape kBassShape{0.006f, 0.15f, 0.55f, 0.06f};

struct Partial {
  float ratio;
  float level;
  float ringSeconds;
};

// A struck object: partials above the fundamental, each ringing out on its own, skipping any that
// would fold over above the audible band.
template <std::size_t N>
SampleBuffer StruckNote(float frequency, float velocity, const std::array<Partial, N>& partials, float length) {
  SampleBuffer note(SamplesFor(length), 0.0f);
  for (const Partial& partial : partials) {
    const float hz = frequency * partial.ratio;
    if (hz > 0.4f * kSampleRate) continue;
    Oscillator oscillator(Waveform::Sine, hz);
    // Seven ring times take a partial far below hearing, so short overtones end early: the
    // marimba's 0.05 s one stops at 0.35 s, while its 0.32 s fundamental is cut to the note's 1.2
    // s.
    Percussive envelope(0.002f, partial.ringSeconds, std::min(length, partial.ringSeconds * 7.0f));
    const float level = partial.level * velocity;
    for (std::size_t i = 0; i < envelope.Length() && i < note.size(); ++i)
      note[i] += level * envelope.Next() * oscillator.Next();
  }
  return note;
}

// Rings above 0.8 s reach the 4 s cap; a ring of 0.35 s gives 1.75 s.
float PluckLengthSeconds(float ringSeconds) { return std::min(ringSeconds * 5.0f, 4.0f); }

// The averaging filter delays by half a sample; an all-pass tunes the fractional rest.
float PluckPeriod(float frequency) { return static_cast<float>(kSampleRate) / frequency - 0.5f; }

// Whole part of the period; a period of 100.3 gives 100 slots. At least two slots keep the line
// from being empty, as the constructor divides by its size and Render indexes it.
std::size_t PluckDelay(float frequency) {
  return static_cast<std::size_t>(std::max(2.0f, std::floor(PluckPeriod(frequency))));
}

}  // namespace

SampleBuffer MarimbaNote(float frequency, float velocity) {
  static constexpr std::array<Partial, 3> kPartials{
      {{1.0f, 1.0f, 0.32f}, {3.93f, 0.35f, 0.05f}, {9.7f, 0.12f, 0.015f}}};
  return StruckNote(frequency, velocity, kPartials, kMarimbaSeconds);
}

std::size_t MarimbaNoteLength() { return SamplesFor(kMarimbaSeconds); }
std::size_t BellNoteLength() { return SamplesFor(kBellSeconds); }
std::size_t LeadNoteLength(float gate) { return Adsr(kLeadShape, gate).Length(); }
std::size_t BassNoteLength(float gate) { return Adsr(kBassShape, gate).Length(); }

SampleBuffer BellNote(float frequency, float velocity) {
  static constexpr std::array<Partial, 4> kPartials{
      {{1.0f, 1.0f, 0.55f}, {2.76f, 0.45f, 0.22f}, {5.40f, 0.22f, 0.09f}, {8.93f, 0.12f, 0.04f}}};
  return StruckNote(frequency, velocity, kPartials, kBellSeconds);
}

// The envelope's 1000 s ring is almost flat over 4 s at most, so the audible fade comes from loss_
// inside the string.
PluckedString::PluckedString(float frequency, float velocity, float brightness, float ringSeconds, SynthRandom& random)
    : line_(PluckDelay(frequency)),
      level_(0.8f * velocity),
      length_(SamplesFor(PluckLengthSeconds(ringSeconds))),
      envelope_(0.003f, 1000.0f, PluckLengthSeconds(ringSeconds)) {
  const float fraction = std::max(0.0f, PluckPeriod(frequency) - static_cast<float>(line_.size()));
  // A leftover of 0.3 samples gives 0.7 / 1.3, about 0.54.
  allpass_ = (1.0f - fraction) / (1.0f + fraction);
  // Loss per trip round the string, so that the level falls to 1/e after ringSeconds.
  const float trips = ringSeconds * frequency;
  // A 0.35 s ring at 200 Hz makes 70 trips, a loss factor of about 0.986. The floor of one trip
  // prevents division by zero.
  loss_ = std::exp(-1.0f / std::max(trips, 1.0f));

  OnePole excitationTone(800.0f + 9000.0f * brightness);
  // One draw per slot, so the pitch decides how far the shared generator advances for whatever is
  // drawn next.
  for (float& sample : line_) sample = excitationTone.Low(random.Bipolar());
  float mean = 0.0f;
  for (const float sample : line_) mean += sample;
  mean /= static_cast<float>(line_.size());
  // Keeps the division below defined if every sample equals the mean.
  float loudest = 1e-6f;
  for (float& sample : line_) {
    sample -= mean;  // no offset left ringing in the string
    loudest = std::max(loudest, std::fabs(sample));
  }
  for (float& sample : line_) sample /= loudest;
}

// All state lives in members, so rendering in several stretches gives the same samples as one long
// call.
void PluckedString::Render(float* out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const float current = line_[position_];
    // Averaging neighbours damps high harmonics faster than low ones, which mellows the tone as it
    // rings.
    const float averaged = loss_ * 0.5f * (current + previous_);
    previous_ = current;
    // Needs the previous input and output, so allpassIn_ is replaced only afterwards.
    allpassOut_ = allpass_ * averaged + allpassIn_ - allpass_ * allpassOut_;
    allpassIn_ = averaged;
    line_[position_] = allpassOut_;
    if (++position_ == line_.size()) position_ = 0;
    // The envelope and level shape the output alone; applied to line_, they would compound on each
    // trip.
    out[i] = level_ * envelope_.Next() * current;
  }
}

SampleBuffer PluckNote(float frequency, float velocity, float brightness, float ringSeconds, SynthRandom& random) {
  PluckedString string(frequency, velocity, brightness, ringSeconds, random);
  SampleBuffer note(string.Length(), 0.0f);
  string.Render(note.data(), note.size());
  return note;
}

SampleBuffer LeadNote(float frequency, float gate, float velocity) {
  Adsr envelope(kLeadShape, gate);
  SampleBuffer note(envelope.Length(), 0.0f);
  Oscillator square(Waveform::Square, frequency);
  Oscillator saw(Waveform::Saw, frequency * 1.003f);
  Oscillator vibrato(Waveform::Sine, 5.5f);
  // The cutoff follows the pitch up to 520 Hz, then stays at 2600 Hz.
  Biquad tone = Biquad::LowPass(std::min(2600.0f, frequency * 5.0f), 0.8f);
  const std::size_t vibratoStart = SamplesFor(0.15);
  for (std::size_t i = 0; i < note.size(); ++i) {
    // The comparison comes first because the subtraction is unsigned and would wrap. Depth then
    // grows to full over 8000 samples.
    const float depth = i < vibratoStart ? 0.0f : std::min(1.0f, static_cast<float>(i - vibratoStart) / 8000.0f);
    // At full depth, 440 Hz sways by about 1.8 Hz either way.
    const float bend = 1.0f + 0.004f * depth * vibrato.Next();
    square.SetFrequency(frequency * bend);
    saw.SetFrequency(frequency * 1.003f * bend);
    const float raw = 0.6f * square.Next() + 0.4f * saw.Next();
    note[i] = 0.5f * velocity * envelope.Next() * tone.Process(raw);
  }
  return note;
}

SampleBuffer BassNote(float frequency, float gate, float velocity) {
  Adsr envelope(kBassShape, gate);
  SampleBuffer note(envelope.Length(), 0.0f);
  Oscillator body(Waveform::Triangle, frequency);
  Oscillator fundamental(Waveform::Sine, frequency);
  Oscillator edge(Waveform::Saw, frequency);
  Biquad tone = Biquad::LowPass(900.0f, 0.9f);
  for (float& sample : note) {
    const float raw = 0.6f * body.Next() + 0.45f * fundamental.Next() + 0.15f * edge.Next();
    sample = velocity * envelope.Next() * tone.Process(raw);
  }
  return note;
}

SampleBuffer BrassNote(float frequency, float gate, float velocity) {
  Adsr envelope({0.03f, 0.2f, 0.75f, 0.25f}, gate);
  Adsr filterSweep({0.06f, 0.3f, 0.45f, 0.25f}, gate);
  SampleBuffer note(envelope.Length(), 0.0f);
  Oscillator sawA(Waveform::Saw, frequency);
  Oscillator sawB(Waveform::Saw, frequency * 1.004f);
  Oscillator vibrato(Waveform::Sine, 5.0f);
  OnePole tone(1000.0f);
  OnePole toneSecond(1000.0f);
  const std::size_t vibratoStart = SamplesFor(0.25);
  for (std::size_t i = 0; i < note.size(); ++i) {
    const float depth = i < vibratoStart ? 0.0f : 0.005f;
    const float bend = 1.0f + depth * vibrato.Next();
    sawA.SetFrequency(frequency * bend);
    sawB.SetFrequency(frequency * 1.004f * bend);
    // The cutoff moves between one and six times the pitch: for 200 Hz, from 200 up to 1200 Hz.
    const float cutoff = frequency * (1.0f + 5.0f * filterSweep.Next());
    tone.SetCutoff(cutoff);
    toneSecond.SetCutoff(cutoff);
    const float raw = 0.5f * (sawA.Next() + sawB.Next());
    // Two one-pole filters in series fall off twice as steeply as one.
    note[i] = velocity * envelope.Next() * toneSecond.Low(tone.Low(raw));
  }
  return note;
}

}  // namespace content
