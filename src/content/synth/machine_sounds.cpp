// Conveyor hum, fire, bubbling melt and pouring stream from noise, tones and bubbles.
#include "content/synth/machine_sounds.h"

#include "content/synth/envelope.h"
#include "content/synth/filters.h"
#include "content/synth/noise.h"
#include "content/synth/oscillator.h"
#include "content/synth/sample_buffer.h"
#include "content/synth/sound_parts.h"
#include "content/synth/synth_random.h"

#include <cmath>

namespace content {
namespace {

// Lengths, in seconds; the loops are made longer by their crossfade, which folds that much back in.
constexpr double kHumLoopSeconds = 4.0;
constexpr double kHumFadeSeconds = 0.5;
constexpr double kFireSeconds = 4.5;
constexpr double kMeltLoopSeconds = 4.0;
constexpr double kMeltFadeSeconds = 0.5;
constexpr double kPourSeconds = 5.5;

// A random level that wanders smoothly around 1 at about rateHz: flicker and surges.
class Wander {
 public:
  Wander(SynthRandom& random, float rateHz, float depth)
      : random_(random), smooth_(rateHz), smoother_(rateHz), depth_(depth) {}
  float Next() {
    // Held random steps, smoothed twice, change level without zipper noise.
    if (countdown_-- == 0) {
      target_ = random_.Bipolar();
      countdown_ = static_cast<int>(kSampleRate / 40);
    }
    return 1.0f + depth_ * 2.5f * smoother_.Low(smooth_.Low(target_));
  }

 private:
  SynthRandom& random_;
  OnePole smooth_;
  OnePole smoother_;
  float depth_;
  float target_ = 0.0f;
  int countdown_ = 0;
};

// Bubbles at random moments round a loop (wrapping) or through a one-shot (cut at the end).
void ScatterBubbles(SampleBuffer& target, SynthRandom& random, int count, float lowHz, float highHz, float gain,
                    bool wrap) {
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(random.Value() * static_cast<float>(target.size()));
    const float seconds = random.Range(0.035f, 0.11f);
    // One draw per statement: C++ leaves the order of operands and arguments to the compiler.
    const float loudness = random.Value();
    const float velocity = 0.4f + 0.6f * loudness * random.Value();
    const float pitch = random.Range(lowHz, highHz);
    const float drop = random.Range(1.4f, 2.4f);
    const SampleBuffer blip = BubbleBlip(pitch, drop, seconds, velocity);
    if (wrap) {
      MixWrapped(target, blip, at, gain);
    } else {
      MixInto(target, blip, at, gain);
    }
  }
}

}  // namespace

std::size_t ConveyorHumSampleCount() {
  return CrossfadedLength(SamplesFor(kHumLoopSeconds + kHumFadeSeconds), kHumFadeSeconds);
}

engine::AudioClip SynthConveyorHum() {
  SynthRandom random(0xC0417E7ull);

  // The belt's rumble and friction: noise, looped by crossfading its own tail.
  SampleBuffer hum(SamplesFor(kHumLoopSeconds + kHumFadeSeconds), 0.0f);
  BrownNoise rumble(random);
  PinkNoise friction(random);
  Biquad rumbleTone = Biquad::LowPass(260.0f);
  Biquad noOffset = Biquad::HighPass(30.0f);  // brown noise wanders off zero
  Biquad frictionTone = Biquad::BandPass(1300.0f, 0.9f);
  for (float& sample : hum) {
    const float rumbleLevel = rumble.Next();  // both noises draw from one generator: keep their order fixed
    sample = 0.55f * noOffset.Process(rumbleTone.Process(rumbleLevel)) + 0.06f * frictionTone.Process(friction.Next());
  }
  CrossfadeLoop(hum, kHumFadeSeconds, CrossfadeShape::EqualPower);

  // The motor: whole cycles per loop, gently breathing twice per loop.
  for (std::size_t i = 0; i < hum.size(); ++i) {
    const float breathe = 1.0f + 0.12f * PeriodicSine(0.5f, i);
    const float motor = 0.30f * PeriodicSine(60.0f, i) + 0.22f * PeriodicSine(120.0f, i) +
                        0.10f * PeriodicSine(180.0f, i) + 0.05f * PeriodicSine(240.0f, i) +
                        0.012f * PeriodicSine(880.0f, i) * (1.0f + PeriodicSine(0.25f, i));
    hum[i] += breathe * motor;
  }

  // Rollers knock as the belt's joints pass, eight times a loop, with a lighter tick between.
  for (int knock = 0; knock < 8; ++knock) {
    for (int half = 0; half < 2; ++half) {
      Percussive envelope(0.001f, half == 0 ? 0.018f : 0.01f, 0.09f);
      SampleBuffer clack(envelope.Length(), 0.0f);
      Biquad wood = Biquad::BandPass(half == 0 ? 520.0f : 900.0f, 2.0f);
      Oscillator thunk(Waveform::Sine, 110.0f);
      for (float& sample : clack)
        sample = envelope.Next() * (0.9f * wood.Process(random.Bipolar()) + 0.5f * thunk.Next());
      const float velocity = (half == 0 ? 0.5f : 0.22f) * random.Range(0.75f, 1.0f);
      MixWrapped(hum, clack, SampleAt(knock * 0.5 + half * 0.25), velocity);
    }
  }
  NormalizePeak(hum, kEffectPeak);
  return engine::AudioClip("conveyor_hum", std::move(hum), kSampleRate);
}

std::size_t FireCrackleSampleCount() { return SamplesFor(kFireSeconds); }

engine::AudioClip SynthFireCrackle() {
  SynthRandom random(0xF14Eull);
  SampleBuffer fire(FireCrackleSampleCount(), 0.0f);
  BrownNoise roarNoise(random);
  PinkNoise hissNoise(random);
  Biquad roarTone = Biquad::LowPass(650.0f, 0.8f);
  Biquad hissTone = Biquad::HighPass(2500.0f);
  Wander flicker(random, 4.0f, 0.35f);
  Wander surge(random, 0.8f, 0.25f);
  // The burner catches: the roar brightens over the first half second.
  OnePole ignition(300.0f);
  const std::size_t catchSamples = SamplesFor(0.5);
  for (std::size_t i = 0; i < fire.size(); ++i) {
    const float caught = std::min(1.0f, static_cast<float>(i) / static_cast<float>(catchSamples));
    ignition.SetCutoff(300.0f + 1700.0f * caught);
    // Every source below draws from one generator: one draw per statement keeps their order fixed.
    const float roarLevel = roarNoise.Next();
    const float roar = roarTone.Process(roarLevel) + 0.3f * ignition.Low(random.Bipolar());
    const float flickerLevel = flicker.Next();
    const float level = flickerLevel * surge.Next();
    fire[i] = level * (0.75f * roar + 0.07f * hissTone.Process(hissNoise.Next()));
  }

  // Crackles: short bright bursts, mostly small with the odd loud snap.
  const int crackles = static_cast<int>(kFireSeconds * 16.0);
  for (int i = 0; i < crackles; ++i) {
    Percussive envelope(0.0003f, random.Range(0.0008f, 0.003f), 0.015f);
    SampleBuffer snap(envelope.Length(), 0.0f);
    Biquad tone = Biquad::BandPass(random.Range(1800.0f, 6000.0f), 1.2f);
    for (float& sample : snap) sample = envelope.Next() * tone.Process(random.Bipolar());
    const float loudness = random.Value();
    MixInto(fire, snap, SamplesFor(random.Range(0.05f, static_cast<float>(kFireSeconds))),
            0.5f + 2.5f * loudness * loudness * loudness);
  }
  FadeIn(fire, 0.06);
  FadeOut(fire, 0.5);
  NormalizePeak(fire, kEffectPeak);
  return engine::AudioClip("fire_crackle", std::move(fire), kSampleRate);
}

std::size_t MeltBubblingSampleCount() {
  return CrossfadedLength(SamplesFor(kMeltLoopSeconds + kMeltFadeSeconds), kMeltFadeSeconds);
}

engine::AudioClip SynthMeltBubbling() {
  SynthRandom random(0xB0BB1Eull);
  SampleBuffer melt(SamplesFor(kMeltLoopSeconds + kMeltFadeSeconds), 0.0f);
  BrownNoise lava(random);
  Biquad lavaTone = Biquad::LowPass(170.0f, 0.9f);
  Biquad noOffset = Biquad::HighPass(30.0f);
  Wander churn(random, 1.5f, 0.3f);
  for (float& sample : melt) sample = 0.5f * churn.Next() * noOffset.Process(lavaTone.Process(lava.Next()));
  CrossfadeLoop(melt, kMeltFadeSeconds, CrossfadeShape::EqualPower);

  // Small bubbles all the time, and a few big slow gloops.
  ScatterBubbles(melt, random, 40, 140.0f, 420.0f, 0.35f, true);
  for (int i = 0; i < 5; ++i) {
    const float pitch = random.Range(70.0f, 110.0f);
    const float seconds = random.Range(0.16f, 0.24f);
    const SampleBuffer gloop = BubbleBlip(pitch, 1.8f, seconds, 1.0f);
    MixWrapped(melt, gloop, SampleAt(i * 0.8 + random.Range(0.0f, 0.3f)), 0.5f);
  }
  NormalizePeak(melt, kEffectPeak);
  return engine::AudioClip("melt_bubbling", std::move(melt), kSampleRate);
}

std::size_t PouringStreamSampleCount() { return SamplesFor(kPourSeconds); }

engine::AudioClip SynthPouringStream() {
  SynthRandom random(0x504Eull);
  SampleBuffer pour(PouringStreamSampleCount(), 0.0f);
  PinkNoise streamNoise(random);
  BrownNoise bodyNoise(random);
  Biquad stream = Biquad::BandPass(850.0f, 0.8f);
  Biquad body = Biquad::LowPass(320.0f);
  Biquad sizzle = Biquad::HighPass(5500.0f);
  Wander wobble(random, 3.0f, 0.25f);
  Wander crackle(random, 25.0f, 0.8f);
  for (float& sample : pour) {
    const float flow = wobble.Next();
    const float hiss = std::max(0.0f, crackle.Next()) * sizzle.Process(random.Bipolar());
    sample = flow * (0.9f * stream.Process(streamNoise.Next()) + 0.5f * body.Process(bodyNoise.Next())) + 0.05f * hiss;
  }
  ScatterBubbles(pour, random, 30, 280.0f, 700.0f, 0.18f, false);
  FadeIn(pour, 0.12);
  FadeOut(pour, 0.6);
  NormalizePeak(pour, kEffectPeak);
  return engine::AudioClip("pouring_stream", std::move(pour), kSampleRate);
}

}  // namespace content
