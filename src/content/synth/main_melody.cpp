// Styles of the background tunes and the rendering of their scores into looping clips.
#include "content/synth/main_melody.h"

#include "content/synth/drum_kit.h"
#include "content/synth/melodic_instruments.h"
#include "content/synth/oscillator.h"
#include "content/synth/sample_buffer.h"
#include "content/synth/synth_random.h"
#include "content/synth/tune_composer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace content {
namespace {

constexpr float kPeak = 0.89f;  // about -1 dBFS

// Mix levels of the parts.
constexpr float kMelodyGain = 0.34f;
constexpr float kChordGain = 0.2f;
constexpr float kBassGain = 0.34f;
constexpr float kKickGain = 0.42f;
constexpr float kSnareGain = 0.22f;
constexpr float kHatGain = 0.09f;
constexpr float kCrashGain = 0.08f;

TuneStyle StyleOf(int variant) {
  static const std::array<TuneStyle, kMainMelodyCount> kStyles{{
      {60, 126.0f, {0, 4, 5, 3}, {5, 3, 0, 4}, LeadVoice::Marimba, Accompaniment::OffbeatPluck, 0x5C4A9ull},
      {53, 116.0f, {0, 5, 3, 4}, {3, 0, 3, 4}, LeadVoice::Square, Accompaniment::Arpeggio, 0xB0C5ull},
      {55, 138.0f, {0, 3, 5, 4}, {1, 4, 0, 4}, LeadVoice::Bell, Accompaniment::Stabs, 0x7E11ull},
  }};
  return kStyles[static_cast<std::size_t>(std::clamp(variant, 0, kMainMelodyCount - 1))];
}

// Renders each distinct note when it is first played: velocities are plain gains, and noisy sounds
// get a few takes that the tune cycles through, so that repeats do not sound copied. It keeps at most
// kKeptBytes of notes, the least recently played going first; one played again after that is
// rendered again from the generator's state at its first rendering, so it is the same note.
class NoteCache {
 public:
  NoteCache(const TuneStyle& style, double secondsPerBeat)
      : style_(style), secondsPerBeat_(secondsPerBeat), random_(style.seed ^ 0xD1CEull) {}

  const SampleBuffer& Lead(const NoteEvent& note) {
    const auto gate = static_cast<float>(note.beats * secondsPerBeat_ * 0.9);
    // Only the square lead is held; the struck voices ring the same whatever the note's length.
    const std::size_t heldSamples = style_.lead == LeadVoice::Square ? SamplesFor(gate) : 0;
    return Get(Key{0, note.midi, heldSamples, 0}, [&] {
      const float frequency = NoteFrequency(static_cast<float>(note.midi));
      switch (style_.lead) {
        case LeadVoice::Marimba:
          return MarimbaNote(frequency, 1.0f);
        case LeadVoice::Square:
          return LeadNote(frequency, gate, 1.0f);
        case LeadVoice::Bell:
          return BellNote(frequency, 1.0f);
      }
      return SampleBuffer{};
    });
  }

  const SampleBuffer& Chord(const NoteEvent& note) {
    const float frequency = NoteFrequency(static_cast<float>(note.midi));
    if (style_.accompaniment == Accompaniment::Arpeggio)
      return Get(Key{1, note.midi, 0, 0}, [&] { return MarimbaNote(frequency, 0.7f); });
    return Get(Key{2, note.midi, 0, NextTake()}, [&] { return PluckNote(frequency, 1.0f, 0.45f, 0.35f, random_); });
  }

  const SampleBuffer& Bass(const NoteEvent& note) {
    const auto gate = static_cast<float>(note.beats * secondsPerBeat_);
    return Get(Key{3, note.midi, SamplesFor(gate), 0},
               [&] { return BassNote(NoteFrequency(static_cast<float>(note.midi)), gate, 1.0f); });
  }

  const SampleBuffer& Hit(Drum drum) {
    const int take = drum == Drum::Kick ? 0 : NextTake();
    return Get(Key{4, static_cast<int>(drum), 0, take}, [&] {
      switch (drum) {
        case Drum::Kick:
          return KickHit(1.0f);
        case Drum::Snare:
          return SnareHit(1.0f, random_);
        case Drum::ClosedHat:
          return HatHit(1.0f, false, random_);
        case Drum::OpenHat:
          return HatHit(1.0f, true, random_);
        case Drum::Crash:
          return CrashHit(1.0f, 0.5f, random_);
      }
      return SampleBuffer{};
    });
  }

  // Frees the notes rendered so far: no part shares its notes with another.
  void Clear() {
    notes_.clear();
    keptBytes_ = 0;
  }

 private:
  static constexpr int kTakes = 4;
  // A plucked chord note rings for about 1.75 s (300 KB); a tune holds up to 28 of them.
  static constexpr std::size_t kKeptBytes = 2u << 20;

  using Key = std::tuple<int, int, std::size_t, int>;  // part, pitch or drum, gate, take
  struct Kept {
    SampleBuffer samples;
    std::uint64_t lastPlayed = 0;
  };

  // The note stays valid until the next call.
  template <class Render>
  const SampleBuffer& Get(const Key& key, Render&& render) {
    ++played_;
    if (auto found = notes_.find(key); found != notes_.end()) {
      found->second.lastPlayed = played_;
      return found->second.samples;
    }
    SampleBuffer samples;
    if (auto first = firstStates_.find(key); first != firstStates_.end()) {
      const SynthRandom now = std::exchange(random_, first->second);
      samples = render();
      random_ = now;
    } else {
      firstStates_.emplace(key, random_);
      samples = render();
    }
    const std::size_t bytes = samples.size() * sizeof(float);
    while (!notes_.empty() && keptBytes_ + bytes > kKeptBytes) DropLeastRecentlyPlayed();
    keptBytes_ += bytes;
    return notes_.insert_or_assign(key, Kept{std::move(samples), played_}).first->second.samples;
  }

  void DropLeastRecentlyPlayed() {
    auto oldest = std::min_element(notes_.begin(), notes_.end(), [](const auto& a, const auto& b) {
      return a.second.lastPlayed < b.second.lastPlayed;
    });
    keptBytes_ -= oldest->second.samples.size() * sizeof(float);
    notes_.erase(oldest);
  }

  int NextTake() { return take_++ % kTakes; }

  const TuneStyle& style_;
  double secondsPerBeat_;
  SynthRandom random_;
  int take_ = 0;
  std::uint64_t played_ = 0;
  std::size_t keptBytes_ = 0;
  std::map<Key, Kept> notes_;
  std::map<Key, SynthRandom> firstStates_;  // the generator as each note's first rendering found it
};

// The song as it is mixed, in blocks, so that turning it into 16-bit samples frees it block by
// block rather than holding the whole of both at once (a 33 s tune is 5.8 MB of floats).
class BlockedSong {
 public:
  explicit BlockedSong(std::size_t size) : size_(size) {
    for (std::size_t start = 0; start < size; start += kBlock)
      blocks_.emplace_back(std::min(kBlock, size - start), 0.0f);
  }

  // As MixWrapped: the source added from offset on, round the end of the song to its start.
  void MixWrapped(const SampleBuffer& source, std::size_t offset, float gain) {
    if (size_ == 0) return;
    std::size_t position = offset % size_;
    for (const float sample : source) {
      blocks_[position / kBlock][position % kBlock] += sample * gain;
      if (++position == size_) position = 0;
    }
  }

  // As NormalizePeak to `peak` and then a clip's rounding to 16 bits; leaves the song empty.
  engine::AudioClip::Samples TakePcm16(float peak) {
    float current = 0.0f;
    for (const SampleBuffer& block : blocks_)
      for (const float sample : block) current = std::max(current, std::fabs(sample));
    const float gain = current > 0.0f ? peak / current : 1.0f;
    engine::AudioClip::Samples pcm;
    pcm.reserve(size_);
    for (SampleBuffer& block : blocks_) {
      for (const float sample : block)
        pcm.push_back(engine::AudioClip::ToPcm16(current > 0.0f ? sample * gain : sample));
      SampleBuffer().swap(block);
    }
    blocks_.clear();
    size_ = 0;
    return pcm;
  }

 private:
  static constexpr std::size_t kBlock = std::size_t{1} << 16;  // 256 KB: each goes back to the system when freed

  std::size_t size_;
  std::vector<SampleBuffer> blocks_;
};

float DrumGain(Drum drum) {
  switch (drum) {
    case Drum::Kick:
      return kKickGain;
    case Drum::Snare:
      return kSnareGain;
    case Drum::ClosedHat:
    case Drum::OpenHat:
      return kHatGain;
    case Drum::Crash:
      return kCrashGain;
  }
  return 0.0f;
}

std::size_t SongLength(const TuneStyle& style, const Score& score) {
  return SamplesFor(score.bars * kBeatsPerBar * (60.0 / style.tempoBpm));
}

}  // namespace

std::size_t MainMelodySampleCount(int variant) {
  const TuneStyle style = StyleOf(variant);
  return SongLength(style, ComposeTune(style));
}

engine::AudioClip SynthMainMelody(int variant) {
  const TuneStyle style = StyleOf(variant);
  const Score score = ComposeTune(style);
  const double secondsPerBeat = 60.0 / style.tempoBpm;
  BlockedSong song(SongLength(style, score));
  NoteCache cache(style, secondsPerBeat);
  auto at = [secondsPerBeat](double beat) { return SampleAt(beat * secondsPerBeat); };

  // Everything is mixed round the loop, so the notes ringing at the end sound on at the start.
  // Each part's notes are freed once it is mixed: only one part's notes are held at a time. A tune
  // abandoned on the way out stops between notes.
  using engine::AudioClip;
  for (const NoteEvent& note : score.melody) {
    if (AudioClip::MakingAbandoned()) return {};
    song.MixWrapped(cache.Lead(note), at(note.beat), kMelodyGain * note.velocity);
  }
  cache.Clear();
  for (const NoteEvent& note : score.chords) {
    if (AudioClip::MakingAbandoned()) return {};
    song.MixWrapped(cache.Chord(note), at(note.beat), kChordGain * note.velocity);
  }
  cache.Clear();
  for (const NoteEvent& note : score.bass) {
    if (AudioClip::MakingAbandoned()) return {};
    song.MixWrapped(cache.Bass(note), at(note.beat), kBassGain * note.velocity);
  }
  cache.Clear();
  for (const DrumEvent& hit : score.drums) {
    if (AudioClip::MakingAbandoned()) return {};
    song.MixWrapped(cache.Hit(hit.drum), at(hit.beat), DrumGain(hit.drum) * hit.velocity);
  }
  return engine::AudioClip("melody_" + std::to_string(variant + 1), song.TakePcm16(kPeak), kSampleRate);
}

}  // namespace content
