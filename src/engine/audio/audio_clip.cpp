// Audio clips: 16-bit conversion, making on demand, handing samples over, and length arithmetic.
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

namespace engine {

// Holds 16-bit samples given up front, or a maker that produces them on first need. Make,
// MakeAgain, samples and TakeSamples all reach the maker through MakeLocked, which runs it under
// the `making` mutex and then publishes the result through atomic flags. TakeSamples can move the
// samples out, after which `taken` tells later callers to run the maker again. A clip without
// `pending_` skips all of this and reads its own samples.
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

// With the length known, sampleCount answers without running the maker. A LengthOnly clip then has
// nothing left to learn, so it counts as made from the start.
AudioClip::AudioClip(std::string name, Maker maker, std::int64_t sampleCount, int sampleRate, Keep keep)
    : AudioClip(std::move(name), std::move(maker), sampleRate, keep) {
  assert(sampleCount >= 0 && "a clip's length is a count of samples");
  pending_->sampleCount.store(sampleCount, std::memory_order_release);
  if (keep == Keep::LengthOnly) pending_->made.store(true, std::memory_order_release);
}

// Out-of-range input is clamped first, so the result stays within -32767 to 32767: 0.5 gives
// 16384, and 2.0 gives 32767.
std::int16_t AudioClip::ToPcm16(float sample) {
  return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

void AudioClip::Make() const {
  if (pending_ == nullptr || pending_->made.load(std::memory_order_acquire)) return;
  const std::lock_guard lock(pending_->making);
  // Another thread may have finished the clip while this one waited for the lock.
  if (!pending_->made.load(std::memory_order_relaxed)) MakeLocked();
}

thread_local const AudioClip::Pending* AudioClip::makingHere_ = nullptr;

void AudioClip::AbandonMaking() const {
  if (pending_ != nullptr) pending_->abandoned.store(true, std::memory_order_release);
}

// Meant to be called from inside a maker: the thread-local pointer names the clip this thread is
// making, and it is null outside a maker.
bool AudioClip::MakingAbandoned() {
  return makingHere_ != nullptr && makingHere_->abandoned.load(std::memory_order_acquire);
}

bool AudioClip::HasSamples() const {
  return pending_ == nullptr ||
         (pending_->made.load(std::memory_order_acquire) && !pending_->taken.load(std::memory_order_acquire));
}

// Unlike Make, this also runs the maker again after the samples were taken.
void AudioClip::MakeAgain() const {
  if (HasSamples()) return;
  const std::lock_guard lock(pending_->making);
  if (!pending_->made.load(std::memory_order_relaxed) || pending_->taken) MakeLocked();
}

// The caller must hold `making`.
void AudioClip::MakeLocked() const {
  // Only a request made while this maker runs stops it.
  pending_->abandoned.store(false, std::memory_order_relaxed);
  // A maker may make another clip; restoring the outer pointer lets its own abandon requests be
  // seen again afterwards.
  const Pending* outer = std::exchange(makingHere_, pending_.get());
  AudioClip made = pending_->maker();
  makingHere_ = outer;
  // An abandoned result is dropped with `made` and `taken` unchanged, so a later call can start
  // over.
  if (pending_->abandoned.exchange(false, std::memory_order_acq_rel)) return;
  assert(made.name() == name_ && made.sampleRate() == sampleRate_ && "a clip's maker makes that clip");
  const auto count = static_cast<std::int64_t>(made.samples_.size());
  assert((pending_->sampleCount < 0 || pending_->sampleCount == count) && "a clip's maker makes its known length");
  pending_->sampleCount.store(count, std::memory_order_release);
  if (pending_->keep == Keep::Samples) samples_ = std::move(made.samples_);
  pending_->taken.store(false, std::memory_order_release);
  // Stored last: a thread that sees `made` also sees the count and samples written before it.
  pending_->made.store(true, std::memory_order_release);
}

const AudioClip::Samples& AudioClip::samples() const {
  Make();
  if (pending_ != nullptr && pending_->keep == Keep::Samples) {
    const std::lock_guard lock(pending_->making);
    if (pending_->taken) MakeLocked();
  }
  return samples_;
}

AudioClip::Samples AudioClip::TakeSamples() const {
  // A clip with no maker could not get its samples back, so it hands out a copy.
  if (pending_ == nullptr) return samples_;
  Make();
  const std::lock_guard lock(pending_->making);
  if (pending_->taken) MakeLocked();
  pending_->taken.store(pending_->keep == Keep::Samples, std::memory_order_release);
  return std::exchange(samples_, Samples());
}

std::int64_t AudioClip::sampleCount() const {
  if (pending_ == nullptr) return static_cast<std::int64_t>(samples_.size());
  if (const std::int64_t known = pending_->sampleCount.load(std::memory_order_acquire); known >= 0) return known;
  Make();
  return pending_->sampleCount.load(std::memory_order_acquire);
}

float AudioClip::length() const { return static_cast<float>(static_cast<double>(sampleCount()) / sampleRate_); }

std::int64_t AudioClip::lengthMicroseconds() const {
  const std::int64_t scaled = sampleCount() * 1'000'000;
  return (scaled + sampleRate_ - 1) / sampleRate_;
}

}  // namespace engine
