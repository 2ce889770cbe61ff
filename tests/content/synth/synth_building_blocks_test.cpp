// The synthesiser's building blocks: loop crossfades, mixing round a loop, levels, fades, envelopes.
#include "content/synth/envelope.h"
#include "content/synth/oscillator.h"
#include "content/synth/sample_buffer.h"
#include "content/synth/synth_random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace content {
namespace {

// Tries the pieces that clips are built from, each on a small buffer whose right answer can be
// worked out by hand or measured. Tones and noise are filled in sample by sample, passed through
// one operation that changes the buffer in place, and then judged by length, level or the jump at
// the seam. Oscillators and envelopes move on one sample with each Next(), so the number of calls
// made so far is the time.
float SeamJump(const SampleBuffer& loop) { return std::fabs(loop.front() - loop.back()); }

SampleBuffer Sine(float hz, double seconds, float amplitude = 0.5f) {
  SampleBuffer samples(SamplesFor(seconds));
  Oscillator oscillator(Waveform::Sine, hz);
  for (float& sample : samples) sample = amplitude * oscillator.Next();
  return samples;
}

// 1.1 s of 123.4 Hz is 135.74 cycles, so a plain cut would jump at the seam.
TEST(CrossfadeLoop, MakesAToneThatDoesNotFitTheLoopRunOnSmoothly) {
  SampleBuffer tone = Sine(123.4f, 1.3);
  CrossfadeLoop(tone, 0.2, CrossfadeShape::Linear);
  // The fade uses up its own length: 1.3 s less 0.2 s leaves 1.1 s.
  EXPECT_EQ(tone.size(), SamplesFor(1.1));
  // A sine is steepest at its zero crossing, where neighbours differ by about amplitude times 2 pi
  // hz / rate.
  const float neighbourStep = 0.5f * 2.0f * static_cast<float>(M_PI) * 123.4f / kSampleRate;
  EXPECT_LE(SeamJump(tone), neighbourStep * 1.05f);
}

TEST(CrossfadeLoop, KeepsTheLoudnessOfNoiseThroughTheFade) {
  SynthRandom random(7);
  SampleBuffer noise(SamplesFor(2.5));
  for (float& sample : noise) sample = random.Bipolar();
  CrossfadeLoop(noise, 0.5, CrossfadeShape::EqualPower);
  auto rms = [&noise](std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) sum += noise[i] * noise[i];
    return std::sqrt(sum / count);
  };
  // The window from 0.2 to 0.3 s surrounds the middle of the 0.5 s fade, where a linear blend of
  // unrelated noise would drop to about 0.71 of its loudness. The reference from 1.0 to 1.5 s lies
  // outside the fade.
  const std::size_t middleOfFade = SamplesFor(0.2);
  EXPECT_NEAR(rms(middleOfFade, SamplesFor(0.1)), rms(SamplesFor(1.0), SamplesFor(0.5)), 0.03);
}

TEST(MixWrapped, TailPastTheEndSoundsAtTheStart) {
  SampleBuffer loop(10, 0.0f);
  // From index 8, 1 and 2 land at 8 and 9, while 3 and 4 wrap to 0 and 1, all halved by the gain.
  MixWrapped(loop, SampleBuffer{1, 2, 3, 4}, 8, 0.5f);
  EXPECT_EQ(loop, (SampleBuffer{1.5f, 2, 0, 0, 0, 0, 0, 0, 0.5f, 1}));
  SampleBuffer cut(10, 0.0f);
  MixInto(cut, SampleBuffer{1, 2, 3, 4}, 8);
  EXPECT_EQ(cut, (SampleBuffer{0, 0, 0, 0, 0, 0, 0, 0, 1, 2}));
}

// The gain is 0.8 / 0.4 = 2 and signs are kept; silence has no peak to divide by.
TEST(NormalizePeak, ScalesTheLoudestSampleToThePeakAndLeavesSilenceAlone) {
  SampleBuffer samples{0.1f, -0.4f, 0.2f};
  NormalizePeak(samples, 0.8f);
  EXPECT_FLOAT_EQ(samples[1], -0.8f);
  EXPECT_FLOAT_EQ(samples[0], 0.2f);
  SampleBuffer silence(5, 0.0f);
  NormalizePeak(silence, 0.8f);
  EXPECT_EQ(Peak(silence), 0.0f);
}

TEST(Fades, StartAndEndAtExactlyZero) {
  SampleBuffer tone(SamplesFor(0.5), 0.7f);
  FadeIn(tone, 0.05);
  FadeOut(tone, 0.05);
  EXPECT_EQ(tone.front(), 0.0f);
  EXPECT_EQ(tone.back(), 0.0f);
  EXPECT_FLOAT_EQ(tone[tone.size() / 2], 0.7f);
}

TEST(Envelopes, RiseToFullLevelAndDieAwayToZero) {
  Adsr adsr({0.01f, 0.05f, 0.5f, 0.1f}, 0.3f);
  SampleBuffer held(adsr.Length());
  for (float& level : held) level = adsr.Next();
  EXPECT_EQ(held.size(), SamplesFor(0.3) + SamplesFor(0.1));
  EXPECT_FLOAT_EQ(Peak(held), 1.0f);
  EXPECT_FLOAT_EQ(held[SamplesFor(0.2)], 0.5f);  // sustaining
  EXPECT_LT(held.back(), 1e-4f);
  EXPECT_EQ(held.front(), 0.0f);

  Percussive strike(0.002f, 0.05f, 0.4f);
  SampleBuffer ring(strike.Length());
  for (float& level : ring) level = strike.Next();
  // 0.002 s of attack plus one decay constant of 0.05 s leaves 1/e, about 0.37.
  EXPECT_NEAR(ring[SamplesFor(0.052)], std::exp(-1.0f), 0.01f);
  EXPECT_EQ(ring.back(), 0.0f);
}

TEST(Oscillators, TableSineMatchesTheLibraryAndPitchesFollowTheScale) {
  for (float phase = -1.0f; phase < 2.0f; phase += 0.0137f)
    ASSERT_NEAR(FastSin(phase), std::sin(2.0 * M_PI * phase), 2e-6) << "phase " << phase;
  EXPECT_FLOAT_EQ(NoteFrequency(69), 440.0f);
  EXPECT_FLOAT_EQ(NoteFrequency(81), 880.0f);
  Oscillator square(Waveform::Square, 1000.0f);
  float peak = 0.0f;
  for (int i = 0; i < 4410; ++i) peak = std::max(peak, std::fabs(square.Next()));
  EXPECT_LE(peak, 1.01f);
}

TEST(SynthRandom, SameSeedSameSequenceAndDrawsStayInRange) {
  SynthRandom a(42);
  SynthRandom b(42);
  SynthRandom c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    const std::uint32_t bits = a.NextBits();
    ASSERT_EQ(bits, b.NextBits());
    differs |= bits != c.NextBits();
    const int draw = a.Range(3, 7);
    ASSERT_GE(draw, 3);
    ASSERT_LT(draw, 7);
    // Range also draws from a, so b must make the same draw to stay in step for the next
    // comparison.
    b.Range(3, 7);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace content
