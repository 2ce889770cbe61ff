// Every synthesised clip: names, rate, levels, lengths, seamless loops and quiet edges.
#include "content/synth/sound_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>

namespace content {
namespace {

const SoundLibrary& Library() {
  static const SoundLibrary library = SoundLibrary::Synthesize();
  return library;
}

bool IsLoop(const std::string& name) {
  return name.rfind("melody_", 0) == 0 || name == "conveyor_hum" || name == "melt_bubbling";
}

// A 16-bit sample as a level in [-1, 1].
double Level(std::int16_t sample) { return sample / 32767.0; }

double RmsStep(const engine::AudioClip::Samples& samples) {
  double sum = 0.0;
  for (std::size_t i = 1; i < samples.size(); ++i) sum += std::pow(Level(samples[i]) - Level(samples[i - 1]), 2.0);
  return std::sqrt(sum / static_cast<double>(samples.size() - 1));
}

TEST(SoundLibrary, HoldsEveryClipOfTheGameOnceAtFullCdRate) {
  const std::set<std::string> expected{"melody_1",       "melody_2",    "melody_3", "conveyor_hum", "clink_1",
                                       "clink_2",        "clink_3",     "button",   "fire_crackle", "melt_bubbling",
                                       "pouring_stream", "mould_crash", "fanfare"};
  std::set<std::string> names;
  for (const ClipPointer& clip : Library().clips()) {
    EXPECT_TRUE(names.insert(clip->name()).second) << "two clips named " << clip->name();
    EXPECT_EQ(clip->sampleRate(), 44100) << clip->name();
  }
  EXPECT_EQ(names, expected);
  EXPECT_EQ(Library().Find("fanfare")->name(), "fanfare");
  EXPECT_EQ(Library().Find("no_such_clip"), nullptr);
}

TEST(SoundLibrary, EveryClipIsAudibleWithItsPeakBelowFullScale) {
  for (const ClipPointer& clip : Library().clips()) {
    double peak = 0.0;
    for (const std::int16_t sample : clip->samples()) peak = std::max(peak, std::fabs(Level(sample)));
    EXPECT_LE(peak, 0.9f) << clip->name();
    EXPECT_GE(peak, 0.5f) << clip->name();
  }
}

TEST(SoundLibrary, ClipsLastAsLongAsTheirUseNeeds) {
  struct Expected {
    const char* name;
    float atLeast;
    float atMost;
  };
  // Melodies play for a while; the fire and the pour outlast a long hold of their controls.
  for (const Expected& e :
       {Expected{"melody_1", 20, 40}, Expected{"melody_2", 20, 40}, Expected{"melody_3", 20, 40},
        Expected{"conveyor_hum", 2, 8}, Expected{"melt_bubbling", 2, 8}, Expected{"clink_1", 0.2f, 1},
        Expected{"button", 0.05f, 0.4f}, Expected{"fire_crackle", 3, 8}, Expected{"pouring_stream", 5, 10},
        Expected{"mould_crash", 0.8f, 3}, Expected{"fanfare", 1.5f, 4}}) {
    const ClipPointer clip = Library().Find(e.name);
    ASSERT_NE(clip, nullptr) << e.name;
    EXPECT_GE(clip->length(), e.atLeast) << e.name;
    EXPECT_LE(clip->length(), e.atMost) << e.name;
  }
}

// Looping clips run from their last sample into their first as smoothly as any two neighbours; the
// others start and end in silence, so that neither clicks.
TEST(SoundLibrary, LoopsAreSeamlessAndOneShotsStartAndEndSilent) {
  for (const ClipPointer& clip : Library().clips()) {
    const auto& samples = clip->samples();
    if (IsLoop(clip->name())) {
      EXPECT_LE(std::fabs(Level(samples.back()) - Level(samples.front())), 3.0 * RmsStep(samples)) << clip->name();
    } else {
      EXPECT_LT(std::fabs(Level(samples.front())), 1e-3) << clip->name();
      EXPECT_LT(std::fabs(Level(samples.back())), 1e-3) << clip->name();
    }
  }
}

// Made in the background while this thread asks for clips in another order: the same samples.
TEST(SoundLibrary, SynthesisIsDeterministicWhereverAndWheneverAClipIsMade) {
  SoundLibrary again = SoundLibrary::Synthesize();
  again.SynthesizeInBackground();
  ASSERT_EQ(again.clips().size(), Library().clips().size());
  for (std::size_t i = again.clips().size(); i-- > 0;)
    EXPECT_EQ(again.clips()[i]->samples(), Library().clips()[i]->samples()) << again.clips()[i]->name();
}

// A headless run plays clips by their lengths alone: those must be the lengths of the made clips,
// known without synthesising anything.
TEST(SoundLibrary, ALibraryOfLengthsOnlyKnowsEveryMadeLengthWithoutMakingAClip) {
  SoundLibrary lengths = SoundLibrary::Synthesize(engine::AudioClip::Keep::LengthOnly);
  lengths.SynthesizeInBackground();
  ASSERT_EQ(lengths.clips().size(), Library().clips().size());
  for (std::size_t i = 0; i < lengths.clips().size(); ++i) {
    const engine::AudioClip& clip = *lengths.clips()[i];
    EXPECT_EQ(clip.sampleCount(), static_cast<std::int64_t>(Library().clips()[i]->samples().size())) << clip.name();
    EXPECT_TRUE(clip.samples().empty()) << clip.name();
  }
}

// FNV-1a over the clip as its WAV file holds it: 16-bit little-endian samples.
std::uint64_t PcmChecksum(const engine::AudioClip::Samples& samples) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::int16_t sample : samples) {
    const auto value = static_cast<std::uint16_t>(sample);
    for (const int byte : {value & 0xFF, value >> 8})
      hash = (hash ^ static_cast<std::uint64_t>(byte)) * 1099511628211ull;
  }
  return hash;
}

// Pinned so that a build with another compiler or standard library cannot sound different (the
// noisy clips draw many random numbers, and C++ leaves the order of draws in one expression open),
// and so that the exported WAV files stay as they are however the clips are stored or made. A clip
// changed on purpose gets its new checksum here.
TEST(SoundLibrary, EveryClipHasItsPinnedSamplesOnEveryCompiler) {
  const std::pair<const char*, std::uint64_t> pinned[] = {
      {"melody_1", 7717692317348147993ull},       {"melody_2", 1387418447792938977ull},
      {"melody_3", 15324188224909433556ull},      {"conveyor_hum", 12576132507720141740ull},
      {"clink_1", 1843531722669146687ull},        {"clink_2", 476532589673660208ull},
      {"clink_3", 14636784264361591504ull},       {"button", 14537326737148871588ull},
      {"fire_crackle", 16298435203614015653ull},  {"melt_bubbling", 895645822633271980ull},
      {"pouring_stream", 2054772700961618273ull}, {"mould_crash", 8779015995650049521ull},
      {"fanfare", 15440485070423327361ull},
  };
  ASSERT_EQ(std::size(pinned), Library().clips().size());
  for (const auto& [name, checksum] : pinned) EXPECT_EQ(PcmChecksum(Library().Find(name)->samples()), checksum) << name;
}

TEST(SoundLibrary, AlternativeClipsDifferFromOneAnother) {
  for (const auto& [a, b] : {std::pair{"melody_1", "melody_2"}, std::pair{"melody_2", "melody_3"},
                             std::pair{"clink_1", "clink_2"}, std::pair{"clink_2", "clink_3"}})
    EXPECT_NE(Library().Find(a)->samples(), Library().Find(b)->samples()) << a << " and " << b;
}

}  // namespace
}  // namespace content
