// The stretch-wise sweep round a loop of voices, and the two passes over it: peak, then 16 bits.
#include "content/synth/loop_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace content {

LoopMixer::LoopMixer(std::size_t loopLength, std::vector<LoopVoice> voices, MakePlayer makePlayer)
    : loopLength_(loopLength), voices_(std::move(voices)), makePlayer_(std::move(makePlayer)) {
  if (loopLength_ == 0) return;
  const auto loop = static_cast<std::ptrdiff_t>(loopLength_);
  for (std::size_t voice = 0; voice < voices_.size(); ++voice) {
    const auto length = static_cast<std::ptrdiff_t>(voices_[voice].length);
    // A tail longer than the loop comes round again, lap after lap.
    for (auto start = static_cast<std::ptrdiff_t>(voices_[voice].start % loopLength_); length > 0 && start + length > 0;
         start -= loop)
      passes_.push_back({voice, start});
  }
  std::stable_sort(passes_.begin(), passes_.end(), [](const Pass& a, const Pass& b) { return a.start < b.start; });
}

bool LoopMixer::Sweep(const Stretch& stretch, std::size_t until) const {
  struct Sounding {
    Pass pass;
    std::ptrdiff_t end;
    std::unique_ptr<VoicePlayer> player;
  };
  std::vector<Sounding> sounding;
  std::vector<float> mix(kStretch);
  std::size_t next = 0;
  for (std::size_t from = 0; from < std::min(loopLength_, until); from += kStretch) {
    if (engine::AudioClip::MakingAbandoned()) return false;
    const std::size_t to = std::min(loopLength_, from + kStretch);
    const auto stretchStart = static_cast<std::ptrdiff_t>(from);
    const auto stretchEnd = static_cast<std::ptrdiff_t>(to);
    for (; next < passes_.size() && passes_[next].start < stretchEnd; ++next) {
      const Pass& pass = passes_[next];
      Sounding voice{pass, pass.start + static_cast<std::ptrdiff_t>(voices_[pass.voice].length),
                     makePlayer_(pass.voice, static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, pass.start)))};
      // A tail come round from the end of the loop starts part-way through.
      if (pass.start < stretchStart) voice.player->Skip(static_cast<std::size_t>(stretchStart - pass.start));
      sounding.push_back(std::move(voice));
    }
    // Each sample gets its voices in the list's order, a voice's earlier lap first.
    std::sort(sounding.begin(), sounding.end(), [](const Sounding& a, const Sounding& b) {
      return a.pass.voice != b.pass.voice ? a.pass.voice < b.pass.voice : a.pass.start > b.pass.start;
    });
    std::fill(mix.begin(), mix.end(), 0.0f);
    for (Sounding& voice : sounding) {
      const std::ptrdiff_t begin = std::max(stretchStart, voice.pass.start);
      const std::ptrdiff_t end = std::min(stretchEnd, voice.end);
      if (end > begin)
        voice.player->MixNext(mix.data() + (begin - stretchStart), static_cast<std::size_t>(end - begin),
                              voices_[voice.pass.voice].gain);
    }
    std::erase_if(sounding, [stretchEnd](const Sounding& voice) { return voice.end <= stretchEnd; });
    stretch(from, mix.data(), to - from);
  }
  return true;
}

engine::AudioClip::Samples LoopMixer::Pcm16(float peak) const {
  using engine::AudioClip;
  AudioClip::Samples pcm(loopLength_);
  // Samples from `split` on are kept as floats in the 16-bit samples' bytes: half the song's floats
  // fill them exactly.
  const std::size_t split = loopLength_ - loopLength_ / 2;
  auto* kept = reinterpret_cast<unsigned char*>(pcm.data());
  float songPeak = 0.0f;
  const bool measured = Sweep([&](std::size_t from, const float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) songPeak = std::max(songPeak, std::fabs(samples[i]));
    for (std::size_t i = from < split ? split - from : 0; i < count; ++i)
      std::memcpy(kept + (from + i - split) * sizeof(float), samples + i, sizeof(float));
  });
  if (!measured) return {};

  const float gain = songPeak > 0.0f ? peak / songPeak : 1.0f;
  auto scaled = [gain](float sample) { return AudioClip::ToPcm16(sample * gain); };
  // From the end back, so that each 16-bit sample lands on floats already read.
  for (std::size_t index = loopLength_; index-- > split;) {
    float sample = 0.0f;
    std::memcpy(&sample, kept + (index - split) * sizeof(float), sizeof(float));
    pcm[index] = scaled(sample);
  }
  const bool mixed = Sweep(
      [&](std::size_t from, const float* samples, std::size_t count) {
        for (std::size_t i = 0; i < count && from + i < split; ++i) pcm[from + i] = scaled(samples[i]);
      },
      split);
  if (!mixed) return {};
  return pcm;
}

}  // namespace content
