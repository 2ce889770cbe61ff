// Mixing, levels, fades and loop crossfades of sample buffers.
#include "content/synth/sample_buffer.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Mixes, scales, fades and loops mono float buffers in place, with every duration in seconds
// turned into a sample count by SamplesFor. The mixers add to what the target already holds and
// leave its size alone. The fades cap their length at the buffer's, and CrossfadeLoop takes its
// result's length from CrossfadedLength, so a caller can know the looped size beforehand.
constexpr float kPi = 3.14159265358979f;

// 0 at x = 0 rising smoothly to 1 at x = 1.
float RaisedCosine(float x) { return 0.5f - 0.5f * std::cos(kPi * x); }

}  // namespace

std::size_t SamplesFor(double seconds) {
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}

std::size_t SampleAt(double seconds) { return SamplesFor(seconds); }

void MixInto(SampleBuffer& target, const SampleBuffer& source, std::size_t offset, float gain) {
  // Must come before the subtraction below, which is unsigned and would wrap to a huge count for
  // an offset past the end.
  if (offset >= target.size()) return;
  const std::size_t count = std::min(source.size(), target.size() - offset);
  for (std::size_t i = 0; i < count; ++i) target[offset + i] += source[i] * gain;
}

void MixWrapped(SampleBuffer& target, const SampleBuffer& source, std::size_t offset, float gain) {
  if (target.empty()) return;
  // A source longer than the target goes round again and adds onto its own earlier samples.
  std::size_t position = offset % target.size();
  for (const float sample : source) {
    target[position] += sample * gain;
    if (++position == target.size()) position = 0;
  }
}

float Peak(const SampleBuffer& samples) {
  float peak = 0.0f;
  for (const float sample : samples) peak = std::max(peak, std::fabs(sample));
  return peak;
}

void ApplyGain(SampleBuffer& samples, float gain) {
  for (float& sample : samples) sample *= gain;
}

void NormalizePeak(SampleBuffer& samples, float peak) {
  const float current = Peak(samples);
  if (current > 0.0f) ApplyGain(samples, peak / current);
}

void FadeIn(SampleBuffer& samples, double seconds) {
  const std::size_t count = std::min(SamplesFor(seconds), samples.size());
  for (std::size_t i = 0; i < count; ++i) samples[i] *= RaisedCosine(static_cast<float>(i) / count);
}

void FadeOut(SampleBuffer& samples, double seconds) {
  const std::size_t count = std::min(SamplesFor(seconds), samples.size());
  const std::size_t start = samples.size() - count;
  // The ratio counts down so that the last sample is multiplied by zero: with count 4 it runs
  // 0.75, 0.5, 0.25, 0.
  for (std::size_t i = 0; i < count; ++i) samples[start + i] *= RaisedCosine(static_cast<float>(count - 1 - i) / count);
}

std::size_t CrossfadedLength(std::size_t samples, double fadeSeconds) {
  // The fade is capped at half the buffer, so the tail never overlaps the head it is mixed into:
  // 10 samples with a fade of 8 leave 5.
  return samples - std::min(SamplesFor(fadeSeconds), samples / 2);
}

void CrossfadeLoop(SampleBuffer& samples, double fadeSeconds, CrossfadeShape shape) {
  const std::size_t fade = samples.size() - CrossfadedLength(samples.size(), fadeSeconds);
  if (fade == 0) return;
  const std::size_t length = samples.size() - fade;
  // The tail continues where the loop ends, so fading it out over the head makes the head start
  // where the loop's last sample leads.
  for (std::size_t i = 0; i < fade; ++i) {
    const float x = static_cast<float>(i) / fade;
    float in = x;
    float out = 1.0f - x;
    if (shape == CrossfadeShape::EqualPower) {
      in = std::sin(0.5f * kPi * x);
      out = std::cos(0.5f * kPi * x);
    }
    // At i = 0 this is wholly samples[length], the sample that used to follow the new last one.
    samples[i] = samples[i] * in + samples[length + i] * out;
  }
  samples.resize(length);
}

}  // namespace content
