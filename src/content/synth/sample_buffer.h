// Mono sample buffers at the synthesiser's rate, and the operations that mix and finish them.
#pragma once

#include <cstddef>
#include <vector>

namespace content {

constexpr int kSampleRate = 44100;

using SampleBuffer = std::vector<float>;

// Whole samples for a duration in seconds, rounded to the nearest.
std::size_t SamplesFor(double seconds);
// Start of a moment in seconds as a sample index, rounded to the nearest.
std::size_t SampleAt(double seconds);

// Adds source × gain into target from offset on; what falls past the end is dropped.
void MixInto(SampleBuffer& target, const SampleBuffer& source, std::size_t offset, float gain = 1.0f);
// Adds source × gain into target from offset on, wrapping past the end to the start: for loops
// made of events, whose tails ring on into the next time round.
void MixWrapped(SampleBuffer& target, const SampleBuffer& source, std::size_t offset, float gain = 1.0f);

float Peak(const SampleBuffer& samples);
void ApplyGain(SampleBuffer& samples, float gain);
// Scales so that the largest magnitude is exactly peak (a silent buffer stays silent).
void NormalizePeak(SampleBuffer& samples, float peak);

// Raised-cosine fades over the first or last seconds, ending at exactly zero.
void FadeIn(SampleBuffer& samples, double seconds);
void FadeOut(SampleBuffer& samples, double seconds);

enum class CrossfadeShape {
  Linear,      // for material that repeats itself: keeps its level through the fade
  EqualPower,  // for noise: keeps the loudness of two unrelated signals
};
// Turns samples into a seamless loop by fading its last fadeSeconds into its start; the result is
// that much shorter, and its last sample runs on into its first as any two neighbours do.
void CrossfadeLoop(SampleBuffer& samples, double fadeSeconds, CrossfadeShape shape);
// The length of a buffer of `samples` after CrossfadeLoop over fadeSeconds.
std::size_t CrossfadedLength(std::size_t samples, double fadeSeconds);

}  // namespace content
