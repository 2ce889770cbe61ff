// The tune writer: whole-bar loops, melodies on the chords, and an ending on the tonic.
#include "content/synth/tune_composer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace content {
namespace {

// Composes tunes from a style and holds their notes against that style's own chords, so no melody
// has to be written down here. A chord is three major-scale notes two degrees apart, counted from
// its root, and a note belongs to it in whatever octave it lies. The beat of a note gives its bar,
// the bar gives the chord, and the chord decides which notes may stand there.
bool IsChordTone(int midi, int tonic, int chordRoot) {
  for (int i = 0; i < 3; ++i)
    if ((midi - MajorScaleNote(tonic, chordRoot + 2 * i)) % 12 == 0) return true;
  return false;
}

// Bars count from 0 and chords repeat every four: bar 9 takes bridgeChords[1], bar 13
// verseChords[1].
int ChordAt(const TuneStyle& style, double beat) {
  const int bar = static_cast<int>(beat / kBeatsPerBar);
  return bar >= 8 && bar < 12 ? style.bridgeChords[bar % 4] : style.verseChords[bar % 4];
}

TEST(MajorScaleNote, WalksTheMajorScaleAcrossOctaves) {
  EXPECT_EQ(MajorScaleNote(60, 0), 60);
  EXPECT_EQ(MajorScaleNote(60, 2), 64);
  EXPECT_EQ(MajorScaleNote(60, 6), 71);
  EXPECT_EQ(MajorScaleNote(60, 7), 72);
  // Negative degrees must round down to the octave below: -8 is one octave down and one degree
  // more, 60 - 12 - 1 = 47.
  EXPECT_EQ(MajorScaleNote(60, -1), 59);
  EXPECT_EQ(MajorScaleNote(60, -7), 48);
  EXPECT_EQ(MajorScaleNote(60, -8), 47);
}

TEST(ComposeTune, StrongBeatsSitOnTheChordAndTheTuneEndsOnIt) {
  for (std::uint64_t seed : {1ull, 2ull, 99ull, 12345ull}) {
    TuneStyle style;
    style.seed = seed;
    if (seed == 2) style.verseChords = {0, 3, 5, 4};  // a turnaround on the dominant
    const Score score = ComposeTune(style);
    ASSERT_FALSE(score.melody.empty());
    for (const NoteEvent& note : score.melody) {
      const double inBar = std::fmod(note.beat, kBeatsPerBar);
      if (inBar == 0.0 || inBar == 2.0) {
        EXPECT_TRUE(IsChordTone(note.midi, style.keyMidi, ChordAt(style, note.beat)))
            << "seed " << seed << " beat " << note.beat << " note " << note.midi;
      }
    }
    // The last note is the one that starts latest, whatever order the melody is stored in.
    const auto last = std::max_element(score.melody.begin(), score.melody.end(),
                                       [](const NoteEvent& a, const NoteEvent& b) { return a.beat < b.beat; });
    EXPECT_TRUE(IsChordTone(last->midi, style.keyMidi, style.verseChords[3])) << "seed " << seed;
    // Adding ten octaves keeps the remainder positive for notes below the key: 59 - 60 + 120 =
    // 119, which gives 11.
    const int fromTonic = (last->midi - style.keyMidi + 120) % 12;
    if (style.verseChords[3] == 3) {
      EXPECT_EQ(fromTonic, 0) << "seed " << seed;  // the subdominant holds the tonic
    } else {
      EXPECT_TRUE(fromTonic == 2 || fromTonic == 11) << "seed " << seed;  // a step from it
    }
  }
}

TEST(ComposeTune, EveryPartFitsInsideTheLoopAndTheHookComesBack) {
  TuneStyle style;
  const Score score = ComposeTune(style);
  const double loopBeats = score.bars * kBeatsPerBar;
  for (const auto* part : {&score.melody, &score.chords, &score.bass})
    for (const NoteEvent& note : *part) {
      ASSERT_GE(note.beat, 0.0);
      ASSERT_LT(note.beat, loopBeats);
    }
  for (const DrumEvent& hit : score.drums) ASSERT_LT(hit.beat, loopBeats);

  // Bars 1-3 return as bars 5-7 and 13-15.
  auto barsOf = [&score](int from, int to) {
    // Beats are stored relative to the first bar asked for, so equal phrases compare equal
    // wherever they stand. The end bar is excluded: barsOf(0, 3) holds bars 0, 1 and 2, and the
    // phrase's fourth bar is not compared.
    std::vector<std::pair<double, int>> notes;
    for (const NoteEvent& note : score.melody)
      if (note.beat >= from * kBeatsPerBar && note.beat < to * kBeatsPerBar)
        notes.emplace_back(note.beat - from * kBeatsPerBar, note.midi);
    std::sort(notes.begin(), notes.end());
    return notes;
  };
  EXPECT_EQ(barsOf(0, 3), barsOf(4, 7));
  EXPECT_EQ(barsOf(0, 3), barsOf(12, 15));
  EXPECT_NE(barsOf(0, 3), barsOf(8, 11));
}

}  // namespace
}  // namespace content
