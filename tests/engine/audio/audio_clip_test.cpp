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

}  // namespace
}  // namespace engine
