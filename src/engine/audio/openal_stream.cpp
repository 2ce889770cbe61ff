// A clip fed to an OpenAL source a few buffers at a time, wrapping round its end when it loops.
#include "engine/audio/openal_stream.h"

#include <AL/al.h>

#include <algorithm>
#include <utility>

namespace engine {

OpenAlStream::OpenAlStream(unsigned source, std::shared_ptr<const AudioClip::Samples> samples, int sampleRate,
                           bool loop)
    : source_(source), samples_(std::move(samples)), sampleRate_(sampleRate), loop_(loop) {
  alGenBuffers(kBuffers, buffers_.data());
  idle_.assign(buffers_.begin(), buffers_.end());
}

OpenAlStream::~OpenAlStream() {
  Clear();
  alDeleteBuffers(kBuffers, buffers_.data());
}

void OpenAlStream::Clear() {
  alSourceStop(source_);
  // A stopped source gives all its queued buffers back at once.
  alSourcei(source_, AL_BUFFER, 0);
  idle_.assign(buffers_.begin(), buffers_.end());
}

void OpenAlStream::Start() {
  Clear();
  next_ = 0;
  started_ = true;
  while (!idle_.empty() && QueueNext(idle_.back())) idle_.pop_back();
  alSourcePlay(source_);
}

void OpenAlStream::Stop() {
  Clear();
  started_ = false;
}

bool OpenAlStream::QueueNext(unsigned buffer) {
  if (!SamplesLeft()) return false;
  const AudioClip::Samples& samples = *samples_;
  const std::int16_t* data = samples.data() + next_;
  std::size_t count = std::min(kBufferSamples, samples.size() - next_);
  next_ += count;
  if (count < kBufferSamples && loop_) {
    // Across the seam: the end of the clip, then its start, as often as a short clip needs.
    seam_.assign(data, data + count);
    while (seam_.size() < kBufferSamples) {
      if (next_ == samples.size()) next_ = 0;
      const std::size_t take = std::min(kBufferSamples - seam_.size(), samples.size() - next_);
      seam_.insert(seam_.end(), samples.begin() + static_cast<std::ptrdiff_t>(next_),
                   samples.begin() + static_cast<std::ptrdiff_t>(next_ + take));
      next_ += take;
    }
    data = seam_.data();
    count = seam_.size();
  }
  if (next_ == samples.size() && loop_) next_ = 0;
  const ALuint name = buffer;
  alBufferData(name, AL_FORMAT_MONO16, data, static_cast<ALsizei>(count * sizeof(std::int16_t)), sampleRate_);
  alSourceQueueBuffers(source_, 1, &name);
  return true;
}

void OpenAlStream::Feed() {
  if (!started_) return;
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0; --processed) {
    ALuint played = 0;
    alSourceUnqueueBuffers(source_, 1, &played);
    idle_.push_back(played);
  }
  while (!idle_.empty() && QueueNext(idle_.back())) idle_.pop_back();
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state == AL_PLAYING) return;
  if (idle_.size() < buffers_.size()) {
    alSourcePlay(source_);  // it ran out before the refill
  } else {
    started_ = false;  // every sample was heard
  }
}

bool OpenAlStream::IsPlaying() const {
  if (!started_) return false;
  if (SamplesLeft()) return true;
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

}  // namespace engine
