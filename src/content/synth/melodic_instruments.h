// Pitched instruments of the tunes and jingles; each renders one note from its onset to silence.
#pragma once

#include "content/synth/envelope.h"
#include "content/synth/sample_buffer.h"
#include "content/synth/synth_random.h"

#include <cstddef>
#include <vector>

namespace content {

// Frequencies in Hz, gates (how long the note is held) in seconds, velocities in [0, 1].

// Wooden bar struck by a soft mallet: a fundamental with quickly fading overtones at 4x and 10x.
SampleBuffer MarimbaNote(float frequency, float velocity);
// Plucked string (Karplus-Strong); brightness in [0, 1] sets how metallic the pluck is.
SampleBuffer PluckNote(float frequency, float velocity, float brightness, float ringSeconds, SynthRandom& random);

// The same pluck played a stretch at a time: it holds only its string, so a long note costs a few
// hundred floats while it sounds. Plucking it draws from random; copies play the same note.
class PluckedString {
 public:
  PluckedString(float frequency, float velocity, float brightness, float ringSeconds, SynthRandom& random);

  std::size_t Length() const { return length_; }
  // The next count samples of the note (zeros past its end).
  void Render(float* out, std::size_t count);

 private:
  std::vector<float> line_;
  std::size_t position_ = 0;
  float loss_;
  float allpass_;
  float level_;
  float previous_ = 0.0f;
  float allpassIn_ = 0.0f;
  float allpassOut_ = 0.0f;
  std::size_t length_;
  Percussive envelope_;
};
// Soft square-wave lead with a delayed vibrato, for chiptune-like melodies.
SampleBuffer LeadNote(float frequency, float gate, float velocity);
// Round bass: triangle and sine with a touch of saw, short and bouncy.
SampleBuffer BassNote(float frequency, float gate, float velocity);
// Glockenspiel-like bell with inharmonic overtones.
SampleBuffer BellNote(float frequency, float velocity);
// Lengths in samples of the notes above, without rendering them.
std::size_t MarimbaNoteLength();
std::size_t BellNoteLength();
std::size_t LeadNoteLength(float gate);
std::size_t BassNoteLength(float gate);
// Brassy saw whose filter opens on the attack, for fanfares.
SampleBuffer BrassNote(float frequency, float gate, float velocity);

}  // namespace content
