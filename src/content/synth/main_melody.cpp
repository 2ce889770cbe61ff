// Styles of the background tunes and the rendering of their scores into looping clips.
#include "content/synth/main_melody.h"

#include "content/synth/drum_kit.h"
#include "content/synth/loop_mixer.h"
#include "content/synth/melodic_instruments.h"
#include "content/synth/oscillator.h"
#include "content/synth/sample_buffer.h"
#include "content/synth/synth_random.h"
#include "content/synth/tune_composer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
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

// What each note of a tune is, decided in the order the tune was first written: velocities are plain
// gains, and noisy sounds get a few takes that the tune cycles through, so that repeats do not sound
// copied. A note is played from the generator's state at its first playing, so every playing of it
// is the same wherever it falls in the mix.
class TuneNotes {
 public:
  TuneNotes(const TuneStyle& style, double secondsPerBeat)
      : style_(style), secondsPerBeat_(secondsPerBeat), random_(style.seed ^ 0xD1CEull) {}

  // Each returns the note's index.
  std::size_t Lead(const NoteEvent& note) {
    const auto gate = static_cast<float>(note.beats * secondsPerBeat_ * 0.9);
    // Only the square lead is held; the struck voices ring the same whatever the note's length.
    const std::size_t heldSamples = style_.lead == LeadVoice::Square ? SamplesFor(gate) : 0;
    const float frequency = NoteFrequency(static_cast<float>(note.midi));
    const LeadVoice lead = style_.lead;
    const std::size_t length = lead == LeadVoice::Marimba  ? MarimbaNoteLength()
                               : lead == LeadVoice::Square ? LeadNoteLength(gate)
                                                           : BellNoteLength();
    return Rendered(Key{0, note.midi, heldSamples, 0}, length, [lead, frequency, gate](SynthRandom&) {
      switch (lead) {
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

  std::size_t Chord(const NoteEvent& note) {
    const float frequency = NoteFrequency(static_cast<float>(note.midi));
    if (style_.accompaniment == Accompaniment::Arpeggio)
      return Rendered(Key{1, note.midi, 0, 0}, MarimbaNoteLength(),
                      [frequency](SynthRandom&) { return MarimbaNote(frequency, 0.7f); });
    return Plucked(Key{2, note.midi, 0, NextTake()}, frequency);
  }

  std::size_t Bass(const NoteEvent& note) {
    const auto gate = static_cast<float>(note.beats * secondsPerBeat_);
    const float frequency = NoteFrequency(static_cast<float>(note.midi));
    return Rendered(Key{3, note.midi, SamplesFor(gate), 0}, BassNoteLength(gate),
                    [frequency, gate](SynthRandom&) { return BassNote(frequency, gate, 1.0f); });
  }

  std::size_t Hit(Drum drum) {
    const int take = drum == Drum::Kick ? 0 : NextTake();
    const Key key{4, static_cast<int>(drum), 0, take};
    if (drum == Drum::Kick) return Rendered(key, KickHitLength(), [](SynthRandom&) { return KickHit(1.0f); });
    // The noisy hits are rendered here once, to draw their numbers in the order the tune is written.
    return RenderedNow(key, [drum](SynthRandom& random) {
      switch (drum) {
        case Drum::Snare:
          return SnareHit(1.0f, random);
        case Drum::ClosedHat:
          return HatHit(1.0f, false, random);
        case Drum::OpenHat:
          return HatHit(1.0f, true, random);
        case Drum::Crash:
          return CrashHit(1.0f, 0.5f, random);
        case Drum::Kick:
          break;
      }
      return SampleBuffer{};
    });
  }

  std::size_t Length(std::size_t note) const { return notes_[note].length; }

  // Plays of each note at these places in the loop, so that the notes kept between plays are those
  // played again soonest. Once all notes are known.
  void PlanPlays(const std::vector<std::pair<std::size_t, std::size_t>>& notesAndStarts, std::size_t loopLength) {
    loopLength_ = loopLength;
    for (const auto& [note, start] : notesAndStarts) notes_[note].plays.push_back(start);
    for (Note& note : notes_) std::sort(note.plays.begin(), note.plays.end());
  }

  // A player of the note from its start, for a play beginning at `at` in the loop.
  std::unique_ptr<VoicePlayer> Play(std::size_t note, std::size_t at) {
    now_ = at;
    const Note& played = notes_[note];
    if (played.string) return std::make_unique<StringPlayer>(*played.string);
    return std::make_unique<SamplesPlayer>(Samples(note));
  }

 private:
  static constexpr int kTakes = 4;
  // Rendered notes kept for their next playing, beyond those sounding now: a marimba note is about
  // 210 KB, a drum hit 16 to 440 KB.
  static constexpr std::size_t kKeptBytes = 3u << 20;

  using Key = std::tuple<int, int, std::size_t, int>;  // part, pitch or drum, gate, take
  using Render = std::function<SampleBuffer(SynthRandom&)>;
  using Shared = std::shared_ptr<const SampleBuffer>;

  struct Note {
    std::size_t length = 0;
    SynthRandom firstState{0};            // the generator as the note's first playing found it
    Render render;                        // for a rendered note
    std::optional<PluckedString> string;  // for a plucked one, as plucked
    Shared kept;
    std::vector<std::size_t> plays;  // where in the loop it starts, in order
  };

  class SamplesPlayer final : public VoicePlayer {
   public:
    explicit SamplesPlayer(Shared samples) : samples_(std::move(samples)) {}
    void MixNext(float* out, std::size_t count, float gain) override {
      const std::size_t available = std::min(count, samples_->size() - std::min(position_, samples_->size()));
      const float* from = samples_->data() + position_;
      for (std::size_t i = 0; i < available; ++i) out[i] += from[i] * gain;
      position_ += count;
    }
    void Skip(std::size_t count) override { position_ += count; }

   private:
    Shared samples_;
    std::size_t position_ = 0;
  };

  class StringPlayer final : public VoicePlayer {
   public:
    explicit StringPlayer(PluckedString string) : string_(std::move(string)) {}
    void MixNext(float* out, std::size_t count, float gain) override {
      for (std::size_t done = 0; done < count; done += scratch_.size()) {
        const std::size_t part = std::min(scratch_.size(), count - done);
        string_.Render(scratch_.data(), part);
        for (std::size_t i = 0; i < part; ++i) out[done + i] += scratch_[i] * gain;
      }
    }
    void Skip(std::size_t count) override {
      for (std::size_t done = 0; done < count; done += scratch_.size())
        string_.Render(scratch_.data(), std::min(scratch_.size(), count - done));
    }

   private:
    PluckedString string_;
    std::array<float, LoopMixer::kStretch> scratch_{};
  };

  std::size_t Rendered(const Key& key, std::size_t length, Render render) {
    if (auto found = indices_.find(key); found != indices_.end()) return found->second;
    Note note;
    note.firstState = random_;
    note.length = length;
    note.render = std::move(render);
    notes_.push_back(std::move(note));
    return indices_.emplace(key, notes_.size() - 1).first->second;
  }

  // A note whose rendering draws numbers, rendered at once to draw them in turn.
  std::size_t RenderedNow(const Key& key, Render render) {
    if (auto found = indices_.find(key); found != indices_.end()) return found->second;
    const SynthRandom firstState = random_;
    const std::size_t length = render(random_).size();
    const std::size_t index = Rendered(key, length, std::move(render));
    notes_[index].firstState = firstState;
    return index;
  }

  std::size_t Plucked(const Key& key, float frequency) {
    if (auto found = indices_.find(key); found != indices_.end()) return found->second;
    Note note;
    note.firstState = random_;
    note.string.emplace(frequency, 1.0f, 0.45f, 0.35f, random_);
    note.length = note.string->Length();
    notes_.push_back(std::move(note));
    return indices_.emplace(key, notes_.size() - 1).first->second;
  }

  Shared Samples(std::size_t index) {
    Note& note = notes_[index];
    if (note.kept) return note.kept;
    SynthRandom random = note.firstState;
    auto samples = std::make_shared<const SampleBuffer>(note.render(random));
    Keep(index, samples);
    return samples;
  }

  // How far after now the note is played next, the mix going round the loop again after its end.
  std::size_t UntilNextPlay(const Note& note) const {
    if (note.plays.empty()) return 0;
    const auto next = std::upper_bound(note.plays.begin(), note.plays.end(), now_);
    return next != note.plays.end() ? *next - now_ : note.plays.front() + loopLength_ - now_;
  }

  // Keeps the note, letting go of those played again last while the kept ones are too many.
  void Keep(std::size_t index, Shared samples) {
    const std::size_t bytes = samples->size() * sizeof(float);
    notes_[index].kept = std::move(samples);
    keptBytes_ += bytes;
    while (keptBytes_ > kKeptBytes) {
      Note* latest = nullptr;
      std::size_t latestPlay = 0;
      for (Note& note : notes_) {
        if (!note.kept) continue;
        const std::size_t until = UntilNextPlay(note);
        if (latest == nullptr || until > latestPlay) {
          latest = &note;
          latestPlay = until;
        }
      }
      keptBytes_ -= latest->kept->size() * sizeof(float);
      latest->kept.reset();
    }
  }

  int NextTake() { return take_++ % kTakes; }

  const TuneStyle& style_;
  double secondsPerBeat_;
  SynthRandom random_;
  int take_ = 0;
  std::size_t keptBytes_ = 0;
  std::size_t now_ = 0;
  std::size_t loopLength_ = 0;
  std::vector<Note> notes_;
  std::map<Key, std::size_t> indices_;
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
  TuneNotes notes(style, secondsPerBeat);
  std::vector<LoopVoice> voices;
  std::vector<std::size_t> noteOfVoice;
  auto add = [&](double beat, std::size_t note, float gain) {
    voices.push_back({SampleAt(beat * secondsPerBeat), notes.Length(note), gain});
    noteOfVoice.push_back(note);
  };
  // The parts one after another, each in its score's order: the order in which every sample adds
  // up its notes.
  for (const NoteEvent& note : score.melody) add(note.beat, notes.Lead(note), kMelodyGain * note.velocity);
  for (const NoteEvent& note : score.chords) add(note.beat, notes.Chord(note), kChordGain * note.velocity);
  for (const NoteEvent& note : score.bass) add(note.beat, notes.Bass(note), kBassGain * note.velocity);
  for (const DrumEvent& hit : score.drums) add(hit.beat, notes.Hit(hit.drum), DrumGain(hit.drum) * hit.velocity);

  // Everything is mixed round the loop, so the notes ringing at the end sound on at the start. A
  // tune abandoned on the way out stops between stretches.
  const std::size_t loopLength = SongLength(style, score);
  std::vector<std::pair<std::size_t, std::size_t>> plays;
  for (std::size_t voice = 0; voice < voices.size(); ++voice) {
    const std::size_t start = voices[voice].start % loopLength;
    plays.emplace_back(noteOfVoice[voice], start);
    if (start + voices[voice].length > loopLength) plays.emplace_back(noteOfVoice[voice], 0);  // its tail, come round
  }
  notes.PlanPlays(plays, loopLength);
  const LoopMixer mixer(loopLength, voices,
                        [&](std::size_t voice, std::size_t at) { return notes.Play(noteOfVoice[voice], at); });
  engine::AudioClip::Samples pcm = mixer.Pcm16(kPeak);
  if (pcm.empty()) return {};
  return engine::AudioClip("melody_" + std::to_string(variant + 1), std::move(pcm), kSampleRate);
}

}  // namespace content
