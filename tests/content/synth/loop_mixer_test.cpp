// The stretch-wise loop mix: the same 16-bit samples as mixing every voice whole into a float song.
#include "content/synth/loop_mixer.h"

#include "content/synth/sample_buffer.h"
#include "content/synth/synth_random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace content {
namespace {

// Checks LoopMixer against a plain reference: every voice mixed whole into one float song,
// wrapping round the loop. Each voice is paired by index with a buffer of noise, which WholeSong
// adds directly and the mixer receives through a BufferPlayer made on demand. The mixer's
// stretches are joined up and compared with the reference exactly, first as floats and then as
// 16-bit samples.
class BufferPlayer final : public VoicePlayer {
 public:
  explicit BufferPlayer(const SampleBuffer& samples) : samples_(samples) {}
  // Adds to what `out` already holds, so voices pile up. Nothing guards the end of the buffer: the
  // caller must not ask for more than the samples left.
  void MixNext(float* out, std::size_t count, float gain) override {
    for (std::size_t i = 0; i < count; ++i) out[i] += samples_[position_ + i] * gain;
    position_ += count;
  }
  void Skip(std::size_t count) override { position_ += count; }

 private:
  // Only a reference, so the buffer has to outlive the player.
  const SampleBuffer& samples_;
  std::size_t position_ = 0;
};

struct Voice {
  std::size_t start;
  std::size_t length;
  float gain;
};

// Noise, so that adding the voices in another order would round some sums differently.
SampleBuffer Noise(std::size_t length, std::uint64_t seed) {
  SynthRandom random(seed);
  SampleBuffer samples(length);
  for (float& sample : samples) sample = random.Bipolar();
  return samples;
}

// Adds the voices in list order. Float sums depend on that order, so the mixer has to keep it
// within each sample to match to the last bit.
SampleBuffer WholeSong(std::size_t loop, const std::vector<SampleBuffer>& notes, const std::vector<Voice>& voices) {
  SampleBuffer song(loop, 0.0f);
  for (std::size_t i = 0; i < voices.size(); ++i) MixWrapped(song, notes[i], voices[i].start, voices[i].gain);
  return song;
}

// Takes the song by value because NormalizePeak changes it in place, and the caller's copy must
// stay as it was.
engine::AudioClip::Samples Pcm16(SampleBuffer song, float peak) {
  NormalizePeak(song, peak);
  engine::AudioClip::Samples pcm;
  for (const float sample : song) pcm.push_back(engine::AudioClip::ToPcm16(sample));
  return pcm;
}

LoopMixer MixerOf(std::size_t loop, const std::vector<SampleBuffer>& notes, const std::vector<Voice>& voices,
                  std::vector<std::size_t>& begins) {
  std::vector<LoopVoice> loopVoices;
  for (const Voice& voice : voices) loopVoices.push_back({voice.start, voice.length, voice.gain});
  // The factory holds `notes` and `begins` by reference, so both must outlive the mixer. Each call
  // also notes the position at which a voice was begun.
  return LoopMixer(loop, loopVoices, [&notes, &begins](std::size_t voice, std::size_t at) {
    begins.push_back(at);
    return std::make_unique<BufferPlayer>(notes[voice]);
  });
}

TEST(LoopMixer, GivesTheSamplesOfAWholeSongMixedAsFloats) {
  constexpr std::size_t kStretch = LoopMixer::kStretch;
  const std::size_t loop = 2 * kStretch + 1001;  // odd, so the halves differ
  struct Case {
    const char* what;
    std::vector<Voice> voices;
  };
  // In the tail case, a voice of 1200 samples starting 200 before the end leaves 1000 to sound
  // from the loop's start, over the 700 of the voice there. The longest voice fills the loop twice
  // and then covers 300 samples a third time.
  const Case cases[] = {
      {"voices overlapping inside one stretch", {{10, 300, 0.5f}, {100, 300, 0.7f}, {200, 50, 0.3f}}},
      {"voices crossing stretch boundaries",
       {{kStretch - 100, 500, 0.6f}, {kStretch - 1, 2, 0.9f}, {2 * kStretch - 300, 900, 0.4f}}},
      {"a tail past the loop's end sounding on at its start, over a voice that starts there",
       {{0, 700, 0.5f}, {loop - 200, 1200, 0.8f}, {loop - 1, 1, 0.2f}}},
      {"a voice longer than the loop, coming round twice", {{500, 2 * loop + 300, 0.3f}, {600, 100, 0.5f}}},
      {"later voices mixed first in time", {{5000, 400, 0.5f}, {20, 400, 0.5f}, {5100, 4000, 0.25f}}},
      {"silence", {{100, 0, 1.0f}}},
  };
  for (const Case& test : cases) {
    std::vector<SampleBuffer> notes;
    // A seed for each voice gives every one its own noise, the same on every run.
    for (std::size_t i = 0; i < test.voices.size(); ++i) notes.push_back(Noise(test.voices[i].length, i + 1));
    const SampleBuffer whole = WholeSong(loop, notes, test.voices);
    std::vector<std::size_t> begins;
    const LoopMixer mixer = MixerOf(loop, notes, test.voices, begins);
    SampleBuffer stretched;
    ASSERT_TRUE(mixer.Sweep([&](std::size_t from, const float* samples, std::size_t count) {
      // Each stretch has to start where the last one ended, with no gap and no overlap.
      EXPECT_EQ(from, stretched.size()) << test.what;
      stretched.insert(stretched.end(), samples, samples + count);
    }));
    EXPECT_EQ(stretched, whole) << test.what << ": every sum, to the last bit";
    // This matters most where the list is not in time order, as with starts at 5000, 20 and 5100.
    EXPECT_TRUE(std::is_sorted(begins.begin(), begins.end())) << test.what << ": voices begin in the order they sound";
    EXPECT_EQ(mixer.Pcm16(0.89f), Pcm16(whole, 0.89f)) << test.what;
  }
}

}  // namespace
}  // namespace content
