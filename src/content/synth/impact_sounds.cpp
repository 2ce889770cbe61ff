// Clinks of landing items and the crash of the breaking mould.
#include "content/synth/impact_sounds.h"

#include "content/synth/envelope.h"
#include "content/synth/filters.h"
#include "content/synth/oscillator.h"
#include "content/synth/sample_buffer.h"
#include "content/synth/sound_parts.h"
#include "content/synth/synth_random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace content {

namespace {

constexpr double kClinkSeconds = 0.6;
constexpr double kCrashSeconds = 1.8;

}  // namespace

std::size_t ClinkSampleCount() { return SamplesFor(kClinkSeconds); }

std::size_t MouldCrashSampleCount() { return SamplesFor(kCrashSeconds); }

engine::AudioClip SynthClink(int variant) {
  static constexpr std::array<float, kClinkCount> kPitches{1150.0f, 1480.0f, 1900.0f};
  const int index = std::clamp(variant, 0, kClinkCount - 1);
  SynthRandom random(0xC1140ull + static_cast<std::uint64_t>(index));
  const float pitch = kPitches[static_cast<std::size_t>(index)];
  SampleBuffer clink(ClinkSampleCount(), 0.0f);

  // The item hits, bounces once and settles against the basket's mesh.
  MixInto(clink, MetalStrike(pitch, 0.09f, 1.0f, random), 0);
  const double bounce = random.Range(0.06f, 0.09f);
  MixInto(clink, MetalStrike(pitch * random.Range(1.02f, 1.08f), 0.05f, 0.4f, random), SampleAt(bounce));
  MixInto(clink, MetalStrike(pitch * 0.5f, 0.03f, 0.15f, random), SampleAt(bounce + 0.05));

  // A dull knock of the basket under the clink.
  Percussive knock(0.001f, 0.025f, 0.12f);
  Oscillator low(Waveform::Sine, 190.0f);
  for (std::size_t i = 0; i < knock.Length(); ++i) clink[i] += 0.3f * knock.Next() * low.Next();

  FadeOut(clink, 0.05);
  NormalizePeak(clink, kEffectPeak);
  return engine::AudioClip("clink_" + std::to_string(index + 1), std::move(clink), kSampleRate);
}

engine::AudioClip SynthMouldCrash() {
  SynthRandom random(0xC4A54ull);
  SampleBuffer crash(MouldCrashSampleCount(), 0.0f);

  // The blow: a deep thump that drops in pitch.
  Percussive thump(0.001f, 0.12f, 0.7f);
  Oscillator body(Waveform::Sine, 110.0f);
  for (std::size_t i = 0; i < thump.Length(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    body.SetFrequency(45.0f + 65.0f * std::exp(-t / 0.08f));
    crash[i] += 0.9f * thump.Next() * body.Next();
  }

  // The mould cracking: a noise burst and a gritty crunch.
  Percussive burst(0.001f, 0.1f, 0.9f);
  Percussive crunch(0.002f, 0.07f, 0.5f);
  Biquad burstTone = Biquad::LowPass(2600.0f);
  Biquad crunchTone = Biquad::BandPass(850.0f, 1.1f);
  bool gate = true;
  for (std::size_t i = 0; i < burst.Length(); ++i) {
    if (i % 180 == 0) gate = random.Chance(0.7f);  // broken-up grit
    const float white = random.Bipolar();
    crash[i] += 0.6f * burst.Next() * burstTone.Process(white) +
                (gate ? 1.1f : 0.25f) * crunch.Next() * crunchTone.Process(white);
  }

  // Pieces raining down: dense at first, thinning out, each fainter than the last.
  constexpr int kPieces = 18;
  for (int piece = 0; piece < kPieces; ++piece) {
    const float u = random.Value();
    const double at = 0.05 + 1.1 * std::pow(u, 1.6);
    const float velocity = (1.0f - 0.7f * static_cast<float>(at / 1.2)) * random.Range(0.3f, 0.8f);
    const float pitch = random.Range(1200.0f, 3400.0f);  // one draw per statement: argument order is unspecified
    const float ring = random.Range(0.015f, 0.04f);
    MixInto(crash, MetalStrike(pitch, ring, velocity, random), SampleAt(at));
  }
  FadeOut(crash, 0.3);
  NormalizePeak(crash, kEffectPeak);
  return engine::AudioClip("mould_crash", std::move(crash), kSampleRate);
}

}  // namespace content
