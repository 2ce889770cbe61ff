// Button tap and statuette fanfare.
#include "content/synth/interface_sounds.h"

#include "content/synth/drum_kit.h"
#include "content/synth/envelope.h"
#include "content/synth/melodic_instruments.h"
#include "content/synth/oscillator.h"
#include "content/synth/sample_buffer.h"
#include "content/synth/sound_parts.h"
#include "content/synth/synth_random.h"

#include <array>
#include <cmath>

namespace content {

namespace {

// Builds the two clips in memory: each is summed into a float buffer, scaled to the shared effect
// peak and moved into an AudioClip. The tap is one gliding tone with an overtone, as long as its
// envelope. The fanfare has a fixed length and layers brass, bells and drums by start time. The
// count functions give the lengths without rendering, from the same envelope or constant that the
// renderers use.
constexpr double kFanfareSeconds = 2.8;

Percussive ButtonEnvelope() { return Percussive(0.002f, 0.035f, 0.16f); }

}  // namespace

std::size_t ButtonSampleCount() { return ButtonEnvelope().Length(); }

std::size_t FanfareSampleCount() { return SamplesFor(kFanfareSeconds); }

engine::AudioClip SynthButton() {
  Percussive envelope = ButtonEnvelope();
  SampleBuffer tap(envelope.Length(), 0.0f);
  Oscillator tone(Waveform::Sine, 520.0f);
  Oscillator overtone(Waveform::Sine, 1040.0f);
  for (std::size_t i = 0; i < tap.size(); ++i) {
    // A quick upward glide makes it sound like a friendly "bloop".
    const float t = static_cast<float>(i) / kSampleRate;
    // Rises from 990 - 470 = 520 Hz to about 817 Hz after 18 ms, then levels off towards 990.
    const float hz = 990.0f - 470.0f * std::exp(-t / 0.018f);
    tone.SetFrequency(hz);
    overtone.SetFrequency(2.0f * hz);
    tap[i] = envelope.Next() * (tone.Next() + 0.18f * overtone.Next());
  }
  // Tone and overtone together can approach 1.18, so the level is set after the sum.
  NormalizePeak(tap, kEffectPeak);
  return engine::AudioClip("button", std::move(tap), kSampleRate);
}

engine::AudioClip SynthFanfare() {
  // A constant seed, used here just for the crash cymbal's noise.
  SynthRandom random(0xFA4FA4Eull);
  SampleBuffer fanfare(FanfareSampleCount(), 0.0f);
  struct Note {
    double start;
    float gate;
    int midi;
    float velocity;
  };
  // Ta-ta-ta taaa, ta-daaa: a triplet pickup, then up the major chord to a held top note.
  static constexpr std::array<Note, 9> kBrass{{{0.00, 0.12f, 67, 0.8f},
                                               {0.16, 0.12f, 67, 0.75f},
                                               {0.32, 0.12f, 67, 0.8f},
                                               {0.48, 0.36f, 72, 1.0f},
                                               {0.90, 0.16f, 76, 0.85f},
                                               {1.10, 1.2f, 79, 1.0f},
                                               {1.10, 1.2f, 76, 0.55f},
                                               {1.10, 1.2f, 72, 0.55f},
                                               {1.10, 1.2f, 48, 0.6f}}};
  // Velocity goes into the note itself, while 0.3 sets the brass against the other layers. The
  // final peak scaling makes these gains relative: raising one layer can make the rest quieter.
  for (const Note& note : kBrass)
    MixInto(fanfare, BrassNote(NoteFrequency(static_cast<float>(note.midi)), note.gate, note.velocity),
            SampleAt(note.start), 0.3f);

  // Sparkles running up over the final chord.
  static constexpr std::array<int, 4> kSparkles{84, 88, 91, 96};
  // Starts at 1.12, 1.20, 1.28 and 1.36 s, just after the chord at 1.10.
  for (std::size_t i = 0; i < kSparkles.size(); ++i)
    MixInto(fanfare, BellNote(NoteFrequency(static_cast<float>(kSparkles[i])), 0.7f),
            SampleAt(1.12 + 0.08 * static_cast<double>(i)), 0.12f);

  // Both kicks share their start times with brass notes, so move them together.
  MixInto(fanfare, KickHit(0.8f), SampleAt(0.48), 0.35f);
  MixInto(fanfare, KickHit(1.0f), SampleAt(1.10), 0.4f);
  // The cymbal lasts 5 * 0.35 = 1.75 s, so from 1.10 it would run to 2.85 s, a little past the 2.8
  // s buffer.
  MixInto(fanfare, CrashHit(0.9f, 0.35f, random), SampleAt(1.10), 0.12f);
  // Fading comes before scaling, so the peak is measured on the sound as it will be heard.
  FadeOut(fanfare, 0.35);
  NormalizePeak(fanfare, kEffectPeak);
  return engine::AudioClip("fanfare", std::move(fanfare), kSampleRate);
}

}  // namespace content
