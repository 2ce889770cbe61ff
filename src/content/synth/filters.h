// Filters for shaping synthesised sound: a one-pole smoother and RBJ biquads.
#pragma once

namespace content {

// One-pole low-pass; High gives the complementary high-pass of the same cutoff.
class OnePole {
 public:
  explicit OnePole(float cutoffHz);

  void SetCutoff(float cutoffHz);
  float Low(float input);
  float High(float input) { return input - Low(input); }

 private:
  float coefficient_ = 0.0f;
  float state_ = 0.0f;
};

// Second-order filter after the Audio EQ Cookbook; Q near 0.707 is flat, higher rings.
class Biquad {
 public:
  static Biquad LowPass(float cutoffHz, float q = 0.7071f);
  static Biquad HighPass(float cutoffHz, float q = 0.7071f);
  // Peak gain 1 at the centre frequency.
  static Biquad BandPass(float centreHz, float q);

  float Process(float input);

 private:
  Biquad(float b0, float b1, float b2, float a0, float a1, float a2);

  float b0_, b1_, b2_, a1_, a2_;
  float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

}  // namespace content
