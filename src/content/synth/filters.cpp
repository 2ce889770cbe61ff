// Coefficients and difference equations of the synthesiser's filters.
#include "content/synth/filters.h"

#include "content/synth/sample_buffer.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Keeps a cutoff inside the band where the formulas hold.
float SafeCutoff(float hz) { return std::clamp(hz, 5.0f, 0.45f * kSampleRate); }

}  // namespace

OnePole::OnePole(float cutoffHz) { SetCutoff(cutoffHz); }

// Changes the coefficient but keeps state_, so the cutoff can move between samples without a jump
// in the output.
void OnePole::SetCutoff(float cutoffHz) {
  coefficient_ = 1.0f - std::exp(-2.0f * static_cast<float>(M_PI) * SafeCutoff(cutoffHz) / kSampleRate);
}

float OnePole::Low(float input) {
  // Moves a fixed fraction of the way towards the input. High also comes through here, so calling
  // both for one sample would advance the state twice.
  state_ += coefficient_ * (input - state_);
  return state_;
}

// Dividing by a0 here spares Process that term. a0 is 1 + alpha, which stays above zero for a
// positive q.
Biquad::Biquad(float b0, float b1, float b2, float a0, float a1, float a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::LowPass(float cutoffHz, float q) {
  const float w = 2.0f * static_cast<float>(M_PI) * SafeCutoff(cutoffHz) / kSampleRate;
  const float alpha = std::sin(w) / (2.0f * q);
  const float c = std::cos(w);
  // The b and a terms both sum to 2 - 2c, so a constant input settles at gain 1.
  return Biquad((1.0f - c) / 2.0f, 1.0f - c, (1.0f - c) / 2.0f, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

Biquad Biquad::HighPass(float cutoffHz, float q) {
  const float w = 2.0f * static_cast<float>(M_PI) * SafeCutoff(cutoffHz) / kSampleRate;
  const float alpha = std::sin(w) / (2.0f * q);
  const float c = std::cos(w);
  // The b terms sum to zero, so a constant offset is removed.
  return Biquad((1.0f + c) / 2.0f, -(1.0f + c), (1.0f + c) / 2.0f, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

Biquad Biquad::BandPass(float centreHz, float q) {
  const float w = 2.0f * static_cast<float>(M_PI) * SafeCutoff(centreHz) / kSampleRate;
  const float alpha = std::sin(w) / (2.0f * q);
  const float c = std::cos(w);
  return Biquad(alpha, 0.0f, -alpha, 1.0f + alpha, -2.0f * c, 1.0f - alpha);
}

float Biquad::Process(float input) {
  const float output = b0_ * input + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older values move first: x2_ must take x1_ before the new input replaces it, and likewise
  // for y.
  x2_ = x1_;
  x1_ = input;
  y2_ = y1_;
  y1_ = output;
  return output;
}

}  // namespace content
