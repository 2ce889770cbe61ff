// Audio clips: 16-bit conversion, making on demand, and length arithmetic.
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, Samples samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
  assert(sampleRate > 0 && "an audio clip needs a positive sample rate");
}

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int sampleRate)
    : name_(std::move(name)), sampleRate_(sampleRate) {
  assert(sampleRate > 0 && "an audio clip needs a positive sample rate");
  samples_.resize(samples.size());
  std::transform(samples.begin(), samples.end(), samples_.begin(), ToPcm16);
}

AudioClip::AudioClip(std::string name, Maker maker, int sampleRate, Keep keep)
    : name_(std::move(name)), sampleRate_(sampleRate), pending_(std::make_unique<Pending>()) {
  assert(sampleRate > 0 && "an audio clip needs a positive sample rate");
  pending_->maker = std::move(maker);
  pending_->keep = keep;
}

std::int16_t AudioClip::ToPcm16(float sample) {
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

void AudioClip::Make() const {
  if (pending_ == nullptr || pending_->made.load(std::memory_order_acquire)) return;
  std::call_once(pending_->once, [this] {
    AudioClip made = pending_->maker();
    assert(made.name() == name_ && made.sampleRate() == sampleRate_ && "a clip's maker makes that clip");
    pending_->sampleCount = static_cast<std::int64_t>(made.samples_.size());
    if (pending_->keep == Keep::Samples) samples_ = std::move(made.samples_);
    pending_->maker = nullptr;  // frees what the maker holds
    pending_->made.store(true, std::memory_order_release);
  });
}

const AudioClip::Samples& AudioClip::samples() const {
  Make();
  return samples_;
}

std::int64_t AudioClip::sampleCount() const {
  if (pending_ == nullptr) return static_cast<std::int64_t>(samples_.size());
  Make();
  return pending_->sampleCount;
}

float AudioClip::length() const { return static_cast<float>(static_cast<double>(sampleCount()) / sampleRate_); }

std::int64_t AudioClip::lengthMicroseconds() const {
  const std::int64_t scaled = sampleCount() * 1'000'000;
  return (scaled + sampleRate_ - 1) / sampleRate_;
}

}  // namespace engine
