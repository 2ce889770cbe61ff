// ComposeTune: writes a looping 16-bar tune (melody, chords, bass, drums) from a style and a seed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace content {

enum class LeadVoice { Marimba, Square, Bell };
enum class Accompaniment { OffbeatPluck, Arpeggio, Stabs };
enum class Drum { Kick, Snare, ClosedHat, OpenHat, Crash };

struct TuneStyle {
  int keyMidi = 60;  // the tonic; the melody sits an octave above it, the chords around it
  float tempoBpm = 120.0f;
  std::array<int, 4> verseChords{0, 4, 5, 3};   // scale degrees of the chord roots, 0 = I
  std::array<int, 4> bridgeChords{5, 3, 0, 4};  // bars 9 to 12
  LeadVoice lead = LeadVoice::Marimba;
  Accompaniment accompaniment = Accompaniment::OffbeatPluck;
  std::uint64_t seed = 1;
};

// Times in beats (quarter notes) from the start of the loop.
struct NoteEvent {
  double beat = 0.0;
  double beats = 1.0;
  int midi = 60;
  float velocity = 1.0f;
};

struct DrumEvent {
  double beat = 0.0;
  Drum drum = Drum::Kick;
  float velocity = 1.0f;
};

struct Score {
  int bars = 16;
  std::vector<NoteEvent> melody;
  std::vector<NoteEvent> chords;
  std::vector<NoteEvent> bass;
  std::vector<DrumEvent> drums;
};

constexpr int kBeatsPerBar = 4;

// Verse, verse with a new ending, bridge, verse ending on the tonic: the last bar leads back to the
// first, so the tune loops.
Score ComposeTune(const TuneStyle& style);

// MIDI note of a scale degree of the major key (degree 7 is the tonic an octave up).
int MajorScaleNote(int tonicMidi, int degree);

}  // namespace content
