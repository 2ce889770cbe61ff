// The pitched instruments and the kick: a plucked string played in stretches is the whole pluck, and
// the lengths said without rendering are those rendered.
#include "content/synth/melodic_instruments.h"

#include "content/synth/drum_kit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace content {
namespace {

// Compares two ways of getting the same note: a PluckedString rendered piece by piece against
// PluckNote's whole buffer, both from equal seeds. The second test holds each length function to
// the size of the note really rendered.
TEST(PluckedString, PlayedInStretchesGivesTheWholeNoteAndDrawsTheSameNumbers) {
  SynthRandom forWhole(42);
  const SampleBuffer whole = PluckNote(196.0f, 0.9f, 0.45f, 0.35f, forWhole);
  SynthRandom forString(42);
  PluckedString string(196.0f, 0.9f, 0.45f, 0.35f, forString);
  ASSERT_EQ(string.Length(), whole.size());
  // Nothing has been rendered yet, so the string must draw all its random numbers while being
  // constructed.
  EXPECT_EQ(forString.NextBits(), forWhole.NextBits()) << "the next note draws the numbers it drew before";

  // Ten samples too long and filled with ones, so zeros past the end can only have been written by
  // Render.
  SampleBuffer pieces(whole.size() + 10, 1.0f);
  // Uneven sizes, from a single sample upwards, so that the joins fall at irregular places.
  const std::size_t stretches[] = {1, 999, 4096, 3};
  for (std::size_t done = 0, i = 0; done < pieces.size(); ++i) {
    const std::size_t count = std::min(stretches[i % std::size(stretches)], pieces.size() - done);
    string.Render(pieces.data() + done, count);
    done += count;
  }
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), pieces.begin()));
  EXPECT_TRUE(std::all_of(pieces.begin() + static_cast<std::ptrdiff_t>(whole.size()), pieces.end(), [](float sample) {
    return sample == 0.0f;
  })) << "silent past its end";
}

TEST(NoteLengths, AreTheLengthsOfTheRenderedNotes) {
  // The length depends on the gate, so short and long ones are tried.
  for (const float gate : {0.01f, 0.2f, 0.93f}) {
    EXPECT_EQ(LeadNoteLength(gate), LeadNote(330.0f, gate, 1.0f).size()) << gate;
    EXPECT_EQ(BassNoteLength(gate), BassNote(82.0f, gate, 1.0f).size()) << gate;
  }
  EXPECT_EQ(MarimbaNoteLength(), MarimbaNote(523.0f, 0.7f).size());
  EXPECT_EQ(BellNoteLength(), BellNote(784.0f, 1.0f).size());
  EXPECT_EQ(KickHitLength(), KickHit(1.0f).size());
}

}  // namespace
}  // namespace content
