// OpenAlStream: plays a long clip's samples on one OpenAL source through a few small queued buffers,
// so that the device never holds a copy of the whole clip.
#pragma once

#include "engine/audio/audio_clip.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Every call expects the context of `source` to be current. Looping is done here, by wrapping
// round the samples, never by the source: a source loops its whole queue.
class OpenAlStream {
 public:
  // Queued ahead of the play position: 4 × 16384 samples, 1.5 s at 44.1 kHz, so that a long frame
  // does not leave the source without samples.
  static constexpr int kBuffers = 4;
  static constexpr std::size_t kBufferSamples = 16384;

  OpenAlStream(unsigned source, std::shared_ptr<const AudioClip::Samples> samples, int sampleRate, bool loop);
  // Stops the source and takes its buffers back.
  ~OpenAlStream();
  OpenAlStream(const OpenAlStream&) = delete;
  OpenAlStream& operator=(const OpenAlStream&) = delete;

  // Plays from the first sample, also when already playing.
  void Start();
  void Stop();
  // Takes effect from the samples not queued yet.
  void SetLoop(bool loop) { loop_ = loop; }
  // Refills the buffers the source has played; a source that ran out of samples meanwhile (a frame
  // longer than the queue) goes on from where it stopped. Call at least once per kBufferSamples played.
  void Feed();
  // From Start until the last sample was heard (never, while looping) or Stop.
  bool IsPlaying() const;

 private:
  // Fills the buffer with the samples from next_ on and queues it; false when none are left.
  bool QueueNext(unsigned buffer);
  // Stops the source and unqueues every buffer.
  void Clear();
  bool SamplesLeft() const { return next_ < samples_->size() || (loop_ && !samples_->empty()); }

  unsigned source_;
  std::array<unsigned, kBuffers> buffers_{};
  std::vector<unsigned> idle_;  // not queued
  std::shared_ptr<const AudioClip::Samples> samples_;
  int sampleRate_;
  bool loop_;
  bool started_ = false;
  std::size_t next_ = 0;            // the next sample to queue
  std::vector<std::int16_t> seam_;  // a buffer that wraps round the end of a looping clip
};

}  // namespace engine
