// Drum hit renderers: pitched sweeps for the kick, filtered noise for the rest.
#include "content/synth/drum_kit.h"

#include "content/synth/envelope.h"
#include "content/synth/filters.h"
#include "content/synth/oscillator.h"

#include <cmath>

namespace content {

namespace {

// Renders each drum hit whole into a new buffer, shaping an oscillator, filtered noise or both
// with percussive envelopes. The longest envelope sets the buffer's length, and shorter ones give
// zeros once spent. The kick's body is built in one place so that KickHitLength and KickHit agree.
// The noisy hits advance the caller's generator once per sample, so their order and lengths change
// what it draws next.
Percussive KickBody() { return Percussive(0.002f, 0.09f, 0.4f); }

}  // namespace

std::size_t KickHitLength() { return KickBody().Length(); }

SampleBuffer KickHit(float velocity) {
  Percussive body = KickBody();
  Percussive click(0.0005f, 0.004f, 0.02f);
  SampleBuffer hit(body.Length(), 0.0f);
  Oscillator tone(Waveform::Sine, 150.0f);
  for (std::size_t i = 0; i < hit.size(); ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // Set before Next on every pass, so the sweep starts at 48 + 110 = 158 Hz, not at the 150
    // above, and is near 88 Hz after 35 ms.
    tone.SetFrequency(48.0f + 110.0f * std::exp(-t / 0.035f));  // the thump drops in pitch
    const float sample = tone.Next();
    // Cubing the sine adds its third harmonic, which gives the brief click an edge in step with
    // the body.
    hit[i] = velocity * (body.Next() * sample + 0.25f * click.Next() * sample * sample * sample);
  }
  return hit;
}

SampleBuffer SnareHit(float velocity, SynthRandom& random) {
  Percussive rattle(0.001f, 0.055f, 0.3f);
  Percussive drumhead(0.001f, 0.04f, 0.2f);
  SampleBuffer hit(rattle.Length(), 0.0f);
  Biquad band = Biquad::BandPass(2200.0f, 0.7f);
  Biquad air = Biquad::HighPass(5000.0f);
  Oscillator head(Waveform::Triangle, 190.0f);
  for (float& sample : hit) {
    // One draw feeds both filters; a second would shift the noise of whatever is rendered next
    // from this generator.
    const float white = random.Bipolar();
    const float noise = 0.8f * band.Process(white) + 0.25f * air.Process(white);
    sample = velocity * (rattle.Next() * noise + 0.5f * drumhead.Next() * head.Next());
  }
  return hit;
}

SampleBuffer HatHit(float velocity, bool open, SynthRandom& random) {
  Percussive envelope(0.0008f, open ? 0.09f : 0.018f, open ? 0.45f : 0.09f);
  SampleBuffer hit(envelope.Length(), 0.0f);
  Biquad bright = Biquad::HighPass(7000.0f, 0.8f);
  Biquad sheen = Biquad::BandPass(10000.0f, 1.2f);
  for (float& sample : hit) {
    const float white = random.Bipolar();
    sample = velocity * envelope.Next() * (0.7f * bright.Process(white) + 0.4f * sheen.Process(white));
  }
  return hit;
}

SampleBuffer CrashHit(float velocity, float ringSeconds, SynthRandom& random) {
  // After five ring times the ring is down to e^-5, under 1%, so little is left to cut.
  Percussive envelope(0.002f, ringSeconds, ringSeconds * 5.0f);
  SampleBuffer hit(envelope.Length(), 0.0f);
  Biquad bright = Biquad::HighPass(4000.0f, 0.6f);
  OnePole soften(12000.0f);
  for (float& sample : hit) sample = velocity * envelope.Next() * soften.Low(bright.Process(random.Bipolar()));
  return hit;
}

}  // namespace content
