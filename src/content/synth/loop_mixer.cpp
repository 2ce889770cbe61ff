// The stretch-wise sweep round a loop of voices, and the two passes over it: peak, then 16 bits.
#include "content/synth/loop_mixer.h"

#include <algorithm>
#include <cmath>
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

bool LoopMixer::Sweep(const Stretch& stretch) const {
  struct Sounding {
    Pass pass;
    std::ptrdiff_t end;
    std::unique_ptr<VoicePlayer> player;
  };
  std::vector<Sounding> sounding;
  std::vector<float> mix(kStretch);
  std::size_t next = 0;
  for (std::size_t from = 0; from < loopLength_; from += kStretch) {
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

std::optional<float> LoopMixer::Peak() const {
  float peak = 0.0f;
  const bool mixed = Sweep([&peak](std::size_t, const float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::fabs(samples[i]));
  });
  if (!mixed) return std::nullopt;
  return peak;
}

engine::AudioClip::Samples LoopMixer::Pcm16(float peak) const {
  const std::optional<float> songPeak = Peak();
  if (!songPeak) return {};
  return Pcm16(peak, *songPeak);
}

engine::AudioClip::Samples LoopMixer::Pcm16(float peak, float songPeak) const {
  const float gain = songPeak > 0.0f ? peak / songPeak : 1.0f;
  engine::AudioClip::Samples pcm(loopLength_);
  const bool mixed = Sweep([&](std::size_t from, const float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
      pcm[from + i] = engine::AudioClip::ToPcm16(songPeak > 0.0f ? samples[i] * gain : samples[i]);
  });
  if (!mixed) return {};
  return pcm;
}

}  // namespace content
