// Phrase-based melody writing over a chord progression, with bass, chord and drum patterns.
#include "content/synth/tune_composer.h"

#include "content/synth/synth_random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace content {
namespace {

// Composes a tune bar by bar from a style, using one random generator seeded by that style.
// ComposeTune first has WriteMelody lay out the whole melody in scale degrees, then turns those
// into MIDI notes and adds chords, bass and drums for each bar over the chord that ChordOfBar
// gives. All random choices come from the same sequence, so adding, removing or reordering a draw
// changes everything written after it for a given seed. Bars count from 0 in the code, and times
// are in beats from the start of the loop.
constexpr int kSlotsPerBar = 8;  // eighth notes
constexpr double kBeatsPerSlot = 0.5;
// The melody's range in scale degrees, where 0 is the tonic an octave above keyMidi. With keyMidi
// 60 it runs from MIDI 69 to 88.
constexpr int kLowestDegree = -2;
constexpr int kHighestDegree = 9;

struct Slot {
  int start;
  int length;
};
using Rhythm = std::vector<Slot>;

const std::vector<Rhythm>& BarRhythms() {
  // Every rhythm has a note starting on slot 4, so each bar lands on the chord at least once, even
  // the one that opens with a rest on slot 0.
  static const std::vector<Rhythm> rhythms{
      {{0, 2}, {2, 1}, {3, 1}, {4, 2}, {6, 2}}, {{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 1}, {6, 2}},
      {{0, 3}, {3, 1}, {4, 2}, {6, 1}, {7, 1}}, {{0, 2}, {2, 2}, {4, 1}, {5, 1}, {6, 1}, {7, 1}},
      {{1, 1}, {2, 1}, {3, 1}, {4, 3}, {7, 1}}, {{0, 1}, {1, 2}, {3, 1}, {4, 2}, {6, 2}},
  };
  return rhythms;
}

// Phrase endings: a long note on the second half of the bar.
const std::vector<Rhythm>& EndingRhythms() {
  static const std::vector<Rhythm> rhythms{
      {{0, 2}, {2, 2}, {4, 4}}, {{0, 3}, {3, 1}, {4, 4}}, {{0, 1}, {1, 1}, {2, 2}, {4, 4}}};
  return rhythms;
}

// The remainder of a negative number is negative or zero in C++, so 7 is added before the second
// one: -2 becomes 5.
int Wrap7(int degree) { return ((degree % 7) + 7) % 7; }

// Root, third and fifth are 0, 2 and 4 scale steps above the chord's root, in any octave: over
// root 5, degree 0 wraps to step 2 and counts as the third.
bool IsChordTone(int degree, int chordRoot) {
  const int step = Wrap7(degree - chordRoot);
  return step == 0 || step == 2 || step == 4;
}

// The chord tone nearest to target inside the melody's range; ties go either way at random.
int NearestChordTone(int target, int chordRoot, SynthRandom& random) {
  int best = target;
  // Larger than any distance that occurs here, so the first chord tone found always replaces the
  // starting value. The range covers more than seven degrees, so there is always one.
  int bestDistance = 100;
  for (int degree = kLowestDegree; degree <= kHighestDegree; ++degree) {
    if (!IsChordTone(degree, chordRoot)) continue;
    const int distance = std::abs(degree - target);
    // A random number is drawn only on a tie: over chord 0, target 1 is as near to 0 as to 2.
    if (distance < bestDistance || (distance == bestDistance && random.Chance(0.5f))) {
      best = degree;
      bestDistance = distance;
    }
  }
  return best;
}

// One melody note per rhythm slot, in scale degrees.
struct MelodyNote {
  int bar;
  Slot slot;
  int degree;
};

// Carries the line from note to note: previous_ is the degree the next note starts from and
// direction_ the way weak beats are heading, and both last across bars. It holds the caller's
// generator by reference, so that must outlive it.
class MelodyWriter {
 public:
  MelodyWriter(SynthRandom& random, int centre) : random_(random), previous_(centre) {}

  void WriteBar(int bar, const Rhythm& rhythm, int chordRoot, std::vector<MelodyNote>& out) {
    for (const Slot& slot : rhythm) out.push_back({bar, slot, NextDegree(slot, chordRoot)});
  }

  // Goes on from a note written elsewhere, such as the last note of a reused hook.
  void ContinueFrom(int degree) { previous_ = degree; }

  // Lands the phrase's last note on a chord tone: to finish the tune, the tonic when the chord has
  // it, or else the chord tone next to it, which leads back into the first bar.
  void EndOn(std::vector<MelodyNote>& notes, int chordRoot, bool finish) {
    // The notes must not be empty. The bar has already been written, so this replaces the degree
    // chosen for its last note and keeps its timing.
    MelodyNote& last = notes.back();
    // Picks the nearer of the two tonics in range: from degree 4 up it is 7, below that 0.
    const int tonic = std::abs(previous_ - 7) < std::abs(previous_) ? 7 : 0;
    if (!finish) {
      last.degree = NearestChordTone(previous_, chordRoot, random_);
    } else {
      // Over chord 3 the tonic is the fifth and is kept; over chord 4 it is no chord tone, and the
      // note falls on a neighbour, such as -1 or 1 for tonic 0.
      last.degree = IsChordTone(tonic, chordRoot) ? tonic : NearestChordTone(tonic, chordRoot, random_);
    }
    previous_ = last.degree;
  }

 private:
  int NextDegree(const Slot& slot, int chordRoot) {
    int degree = 0;
    if (slot.start % 4 == 0) {
      // Strong beats sit on the chord.
      degree = NearestChordTone(previous_ + random_.Range(-2, 3), chordRoot, random_);
    } else {
      // Weak beats move by step, mostly on in the same direction.
      if (random_.Chance(0.35f)) direction_ = -direction_;
      degree = previous_ + direction_ * (random_.Chance(0.7f) ? 1 : 2);
    }
    // Only weak beats can get here, as NearestChordTone stays in range. A step from 9 to 11 is
    // held at 9 and the direction turns, so the line heads back instead of pressing against the
    // limit.
    if (degree > kHighestDegree || degree < kLowestDegree) {
      direction_ = -direction_;
      degree = std::clamp(degree, kLowestDegree, kHighestDegree);
    }
    previous_ = degree;
    return degree;
  }

  SynthRandom& random_;
  int previous_;
  int direction_ = 1;
};

// Bars 8 to 11 take the bridge chords and the rest the verse chords, four bars to a round: bar 10
// uses bridgeChords[2].
int ChordOfBar(const TuneStyle& style, int bar) {
  const bool bridge = bar >= 8 && bar < 12;
  return bridge ? style.bridgeChords[bar % 4] : style.verseChords[bar % 4];
}

std::vector<MelodyNote> WriteMelody(const TuneStyle& style, SynthRandom& random) {
  std::vector<MelodyNote> notes;
  const auto& rhythms = BarRhythms();
  const auto& endings = EndingRhythms();
  auto pick = [&random](const std::vector<Rhythm>& from) -> const Rhythm& {
    return from[static_cast<std::size_t>(random.Range(0, static_cast<int>(from.size())))];
  };

  // Verse phrase: bars 1-4, written once and reused so that the tune has a hook.
  MelodyWriter verse(random, 4);
  // Holds three bars only, numbered 0 to 2; the fourth bar of each verse is written apart so that
  // its ending can differ.
  std::vector<MelodyNote> hook;
  for (int bar = 0; bar < 3; ++bar) verse.WriteBar(bar, pick(rhythms), style.verseChords[bar], hook);
  std::vector<MelodyNote> firstEnding;
  verse.WriteBar(3, pick(endings), style.verseChords[3], firstEnding);
  verse.EndOn(firstEnding, style.verseChords[3], false);

  auto place = [&notes](const std::vector<MelodyNote>& phrase, int barOffset) {
    // Copies each note, so the hook keeps its own bar numbers and can be placed again: offset 4
    // puts it in bars 4 to 6, offset 12 in bars 12 to 14.
    for (MelodyNote note : phrase) {
      note.bar += barOffset;
      notes.push_back(note);
    }
  };
  place(hook, 0);
  place(firstEnding, 0);

  // Bars 5-8: the hook again with a new answer.
  place(hook, 4);
  std::vector<MelodyNote> secondEnding;
  // The writer still stands on the end of the first ending, but the note heard before this bar is
  // the hook's last.
  verse.ContinueFrom(hook.back().degree);
  verse.WriteBar(7, pick(endings), style.verseChords[3], secondEnding);
  verse.EndOn(secondEnding, style.verseChords[3], false);
  // These notes already carry their final bar number, so they are added without an offset.
  notes.insert(notes.end(), secondEnding.begin(), secondEnding.end());

  // Bars 9-12: the bridge, higher and busier.
  MelodyWriter bridge(random, 6);
  std::vector<MelodyNote> bridgeNotes;
  for (int bar = 8; bar < 11; ++bar) bridge.WriteBar(bar, pick(rhythms), ChordOfBar(style, bar), bridgeNotes);
  bridge.WriteBar(11, pick(endings), ChordOfBar(style, 11), bridgeNotes);
  bridge.EndOn(bridgeNotes, ChordOfBar(style, 11), false);
  notes.insert(notes.end(), bridgeNotes.begin(), bridgeNotes.end());

  // Bars 13-16: the hook, closing on the tonic.
  place(hook, 12);
  std::vector<MelodyNote> cadence;
  verse.ContinueFrom(hook.back().degree);
  // The closing rhythm is fixed, not picked: its last note fills the second half of the bar.
  verse.WriteBar(15, endings.front(), style.verseChords[3], cadence);
  verse.EndOn(cadence, style.verseChords[3], true);
  notes.insert(notes.end(), cadence.begin(), cadence.end());
  return notes;
}

void WriteChords(const TuneStyle& style, int bar, int chordRoot, SynthRandom& random, Score& score) {
  // Close voicing around the tonic.
  std::array<int, 3> voicing{};
  // Moves each chord note by octaves into the 13 semitones from keyMidi - 5 to keyMidi + 7. The
  // window is wider than an octave, so neither loop can overshoot it. With key 60 and root 4, the
  // notes 67, 71 and 74 become 67, 59 and 62.
  for (int i = 0; i < 3; ++i) {
    int midi = MajorScaleNote(style.keyMidi, chordRoot + 2 * i);
    while (midi > style.keyMidi + 7) midi -= 12;
    while (midi < style.keyMidi - 5) midi += 12;
    voicing[static_cast<std::size_t>(i)] = midi;
  }
  // Folding can change the order, and both the strum and the arpeggio count on lowest first.
  std::sort(voicing.begin(), voicing.end());
  const double barStart = bar * kBeatsPerBar;
  auto strum = [&](double beat, double beats, float velocity) {
    for (std::size_t i = 0; i < voicing.size(); ++i)
      score.chords.push_back(
          {barStart + beat + 0.02 * static_cast<double>(i), beats, voicing[i], velocity * random.Range(0.9f, 1.0f)});
  };
  switch (style.accompaniment) {
    case Accompaniment::OffbeatPluck:
      for (int slot = 1; slot < kSlotsPerBar; slot += 2)
        strum(slot * kBeatsPerSlot, 0.4, slot == 3 || slot == 7 ? 0.9f : 0.75f);
      break;
    case Accompaniment::Stabs:
      strum(0.0, 1.0, 0.9f);
      strum(1.5, 0.5, 0.7f);
      strum(3.0, 0.8, 0.8f);
      break;
    case Accompaniment::Arpeggio: {
      static constexpr std::array<int, 8> kOrder{0, 1, 2, 3, 2, 1, 0, 1};
      // Sixteen quarter-beat steps play the order twice. Index 3 stands for the lowest note an
      // octave up, so 59, 62, 67 runs 59, 62, 67, 71, 67, 62, 59, 62.
      for (int step = 0; step < 16; ++step) {
        const int index = kOrder[static_cast<std::size_t>(step % 8)];
        const int midi = index == 3 ? voicing[0] + 12 : voicing[static_cast<std::size_t>(index)];
        score.chords.push_back(
            {barStart + step * 0.25, 0.25, midi, (step % 4 == 0 ? 0.9f : 0.65f) * random.Range(0.9f, 1.0f)});
      }
      break;
    }
  }
}

void WriteBass(const TuneStyle& style, int bar, int chordRoot, Score& score) {
  struct BassStep {
    int slot;
    int length;
    int degreeAboveRoot;  // 0 root, 4 fifth, 7 octave
  };
  static constexpr std::array<BassStep, 5> kBounce{{{0, 2, 0}, {3, 1, 0}, {4, 2, 4}, {6, 1, 7}, {7, 1, 4}}};
  // The bass stays between E2 and D#3, where small speakers still carry its overtones.
  int root = MajorScaleNote(style.keyMidi, chordRoot);
  while (root > 51) root -= 12;
  while (root < 40) root += 12;
  for (const BassStep& step : kBounce) {
    // The fifth and octave are fixed distances of 7 and 12 semitones above the folded root, so the
    // bass can rise as far as MIDI 63.
    const int midi = step.degreeAboveRoot == 7 ? root + 12 : step.degreeAboveRoot == 4 ? root + 7 : root;
    // Notes sound for 85% of their slots, which leaves a gap before the next: a two-slot note
    // lasts 0.85 beats.
    score.bass.push_back({bar * kBeatsPerBar + step.slot * kBeatsPerSlot, step.length * kBeatsPerSlot * 0.85, midi,
                          step.slot == 0 ? 1.0f : 0.8f});
  }
}

// Events are added drum by drum, not in order of time, so score.drums is not sorted by beat.
void WriteDrums(int bar, SynthRandom& random, Score& score) {
  const double barStart = bar * kBeatsPerBar;
  const bool phraseEnd = bar % 4 == 3;
  auto hit = [&](double beat, Drum drum, float velocity) {
    score.drums.push_back({barStart + beat, drum, velocity * random.Range(0.92f, 1.0f)});
  };
  if (bar == 0 || bar == 8) hit(0.0, Drum::Crash, 0.8f);
  hit(0.0, Drum::Kick, 1.0f);
  hit(2.0, Drum::Kick, 0.95f);
  if (bar % 2 == 1) hit(2.5, Drum::Kick, 0.7f);
  hit(1.0, Drum::Snare, 0.9f);
  hit(3.0, Drum::Snare, 0.95f);
  if (phraseEnd) {
    hit(3.5, Drum::Snare, 0.6f);
    hit(3.75, Drum::Snare, 0.75f);
  }
  for (int slot = 0; slot < kSlotsPerBar; ++slot) {
    // The snare fill has a hit on this same half beat, 3.5, so the hat makes room for it.
    if (phraseEnd && slot == 7) continue;
    const bool open = slot == 7 && bar % 2 == 0;
    hit(slot * kBeatsPerSlot, open ? Drum::OpenHat : Drum::ClosedHat, slot % 2 == 1 ? 0.8f : 0.55f);
  }
}

}  // namespace

int MajorScaleNote(int tonicMidi, int degree) {
  static constexpr std::array<int, 7> kSteps{0, 2, 4, 5, 7, 9, 11};
  // Rounds down for negative degrees too, which keeps the table index within 0 to 6: degree -2
  // gives octave -1 and index 5, so 12 down and 9 up, 3 semitones below the tonic.
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  return tonicMidi + 12 * octave + kSteps[static_cast<std::size_t>(degree - 7 * octave)];
}

Score ComposeTune(const TuneStyle& style) {
  SynthRandom random(style.seed);
  Score score;
  for (const MelodyNote& note : WriteMelody(style, random)) {
    const bool accent = note.slot.start % 4 == 0;
    score.melody.push_back({note.bar * kBeatsPerBar + note.slot.start * kBeatsPerSlot, note.slot.length * kBeatsPerSlot,
                            MajorScaleNote(style.keyMidi + 12, note.degree),
                            (accent ? 1.0f : 0.82f) * random.Range(0.92f, 1.0f)});
  }
  // The melody is always laid out over 16 bars, so score.bars has to stay 16 for the parts to end
  // together.
  for (int bar = 0; bar < score.bars; ++bar) {
    const int chord = ChordOfBar(style, bar);
    WriteChords(style, bar, chord, random, score);
    WriteBass(style, bar, chord, score);
    WriteDrums(bar, random, score);
  }
  return score;
}

}  // namespace content
