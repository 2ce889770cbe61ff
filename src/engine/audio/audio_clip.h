// A mono sound in memory: 16-bit samples at a sample rate, with its exact length; made at once or on
// demand, and handed over to a sound device that keeps the only copy.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  using Samples = std::vector<std::int16_t>;
  using Maker = std::function<AudioClip()>;
  // What a clip made on demand keeps: its samples, or (where nothing will sound, as in a headless
  // run) only its length, which is all that playing it in game time needs.
  enum class Keep { Samples, LengthOnly };

  AudioClip() = default;
  AudioClip(std::string name, Samples samples, int sampleRate);
  // Floats in [-1, 1], rounded to 16 bits as a WAV file stores them (beyond the range, clipped).
  AudioClip(std::string name, const std::vector<float>& samples, int sampleRate);
  // A clip whose samples are made the first time anything asks for them or for its length, on the
  // thread that asks first; others asking meanwhile wait for that one. The maker gives a clip of the
  // same name and rate.
  AudioClip(std::string name, Maker maker, int sampleRate, Keep keep = Keep::Samples);
  // The same, with its length known beforehand: one that keeps only its length is never made.
  AudioClip(std::string name, Maker maker, std::int64_t sampleCount, int sampleRate, Keep keep = Keep::Samples);

  static std::int16_t ToPcm16(float sample);

  const std::string& name() const { return name_; }
  // Empty for a clip that keeps only its length. Not for use while another thread takes them.
  const Samples& samples() const;
  // The samples for a device that keeps its own copy of them. A clip made on demand gives its own
  // and holds none after; asked for them again, it makes them again. Others give a copy.
  Samples TakeSamples() const;
  int sampleRate() const { return sampleRate_; }
  std::int64_t sampleCount() const;
  // Makes the samples now unless they are made already (or AbandonMaking stops it); safe from any
  // thread.
  void Make() const;
  // Asks the maker running now for this clip, if any, to stop early: a program on its way out need
  // not wait for a sound nobody will hear. The clip then stays unmade and is made afresh when next
  // asked for. Safe from any thread.
  void AbandonMaking() const;
  // For makers, between blocks of work: true once the clip this thread is making was abandoned.
  static bool MakingAbandoned();
  bool IsMade() const { return pending_ == nullptr || pending_->made.load(std::memory_order_acquire); }
  // True while the samples are at hand without making them: a clip made at once, or one made on
  // demand whose samples no device has taken since it was made.
  bool HasSamples() const;
  // Makes the samples unless they are at hand: the first time, or again after a device took them;
  // safe from any thread.
  void MakeAgain() const;
  // True for a clip made on demand that keeps its samples: a device holding its only copy may free
  // that copy, since the clip can make the same samples again.
  bool CanMakeAgain() const { return pending_ != nullptr && pending_->keep == Keep::Samples; }

  // Seconds; 0 for an empty clip.
  float length() const;
  // The length rounded up to whole microseconds: the unit in which game time plays clips.
  std::int64_t lengthMicroseconds() const;

 private:
  struct Pending {
    std::mutex making;
    Maker maker;
    Keep keep = Keep::Samples;
    std::atomic<std::int64_t> sampleCount = -1;  // -1 until known
    std::atomic<bool> made = false;
    std::atomic<bool> abandoned = false;  // asked of the maker running now
    std::atomic<bool> taken = false;      // made, and its samples given away
  };

  // Runs the maker and keeps what the clip keeps, unless it was abandoned; with `making` held.
  void MakeLocked() const;
  static thread_local const Pending* makingHere_;  // the clip this thread is making, if any

  std::string name_;
  mutable Samples samples_;
  int sampleRate_ = 44100;
  std::unique_ptr<Pending> pending_;  // none for a clip made at once
};

}  // namespace engine
