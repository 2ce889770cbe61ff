// Clips made on demand: made once, by whichever thread asks first, and then like any other clip.
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(AudioClip, OnDemandClipIsMadeOnceWhenFirstAskedForEvenByManyThreadsAtOnce) {
  std::atomic<int> made = 0;
  const AudioClip clip(
      "tone",
      [&made] {
        ++made;
        return AudioClip("tone", std::vector<float>(44100, 0.5f), 22050);
      },
      22050);
  EXPECT_EQ(clip.name(), "tone");
  EXPECT_FALSE(clip.IsMade());
  EXPECT_EQ(made, 0);

  // A browser build has no threads: there this thread alone asks.
  std::vector<std::int64_t> lengths(std::thread::hardware_concurrency() > 1 ? 8 : 1);
  if (lengths.size() == 1) {
    lengths[0] = clip.lengthMicroseconds();
  } else {
    std::vector<std::thread> askers;
    for (std::size_t i = 0; i < lengths.size(); ++i)
      askers.emplace_back([&clip, &lengths, i] { lengths[i] = clip.lengthMicroseconds(); });
    for (std::thread& asker : askers) asker.join();
  }

  EXPECT_EQ(made, 1);
  EXPECT_TRUE(clip.IsMade());
  for (const std::int64_t length : lengths) EXPECT_EQ(length, 2'000'000);
  EXPECT_EQ(clip.samples(), AudioClip::Samples(44100, 16384));
}

TEST(AudioClip, AClipThatKeepsOnlyItsLengthHasTheMadeLengthAndNoSamples) {
  const AudioClip clip(
      "tone", [] { return AudioClip("tone", std::vector<float>(11025, 0.5f), 22050); }, 22050,
      AudioClip::Keep::LengthOnly);
  EXPECT_EQ(clip.lengthMicroseconds(), 500'000);
  EXPECT_EQ(clip.sampleCount(), 11025);
  EXPECT_TRUE(clip.samples().empty());
}

TEST(AudioClip, AClipOfKnownLengthThatKeepsOnlyItsLengthIsNeverMade) {
  int made = 0;
  const AudioClip clip(
      "tone",
      [&made] {
        ++made;
        return AudioClip("tone", std::vector<float>(11025, 0.5f), 22050);
      },
      11025, 22050, AudioClip::Keep::LengthOnly);
  EXPECT_TRUE(clip.IsMade());
  EXPECT_EQ(clip.lengthMicroseconds(), 500'000);
  EXPECT_TRUE(clip.samples().empty());
  EXPECT_EQ(made, 0);
}

// A device keeps its own copy: the clip gives its samples away, keeps its length, and makes them
// again only if they are asked for once more (after a lost device, say).
TEST(AudioClip, AnOnDemandClipGivesItsSamplesAwayAndMakesThemAgainWhenAskedAfter) {
  int made = 0;
  const AudioClip clip(
      "tone",
      [&made] {
        ++made;
        return AudioClip("tone", std::vector<float>(4410, 0.5f), 22050);
      },
      4410, 22050);
  EXPECT_EQ(clip.lengthMicroseconds(), 200'000);
  EXPECT_EQ(made, 0) << "a known length needs no making";

  EXPECT_EQ(clip.TakeSamples(), AudioClip::Samples(4410, 16384));
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(clip.IsMade());
  EXPECT_FALSE(clip.HasSamples());
  EXPECT_EQ(clip.sampleCount(), 4410);
  EXPECT_EQ(made, 1);

  clip.MakeAgain();
  clip.MakeAgain();
  EXPECT_EQ(made, 2) << "made again once, and kept";
  EXPECT_TRUE(clip.HasSamples());
  EXPECT_EQ(clip.TakeSamples(), AudioClip::Samples(4410, 16384));
  EXPECT_EQ(made, 2);

  EXPECT_EQ(clip.samples(), AudioClip::Samples(4410, 16384));
  EXPECT_EQ(made, 3);
  EXPECT_EQ(clip.TakeSamples(), AudioClip::Samples(4410, 16384));
  EXPECT_EQ(made, 3) << "samples made again are given as they are";
}

TEST(AudioClip, AClipMadeAtOnceGivesACopyAndKeepsItsSamples) {
  const AudioClip clip("tone", AudioClip::Samples{1, 2, 3}, 22050);
  EXPECT_EQ(clip.TakeSamples(), (AudioClip::Samples{1, 2, 3}));
  EXPECT_EQ(clip.samples(), (AudioClip::Samples{1, 2, 3}));
}

}  // namespace
}  // namespace engine
