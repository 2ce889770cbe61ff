// SoundLibrary: every synthesised clip of the game by name, made on demand or in the background,
// and their export as WAV files.
#pragma once

#include "engine/audio/audio_clip.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace content {

using ClipPointer = std::shared_ptr<const engine::AudioClip>;

class SoundLibrary {
 public:
  // Names every clip at once; each is synthesised the first time its samples or its length are
  // asked for. Deterministic: the same samples on every run, whenever and wherever they are made.
  // Where nothing will sound, `keep` may be LengthOnly: the clips then hold no samples and are
  // never synthesised.
  static SoundLibrary Synthesize(engine::AudioClip::Keep keep = engine::AudioClip::Keep::Samples);
  // Synthesises the sound effects not made yet, one at a time on a thread of their own, so that an
  // effect is usually ready before it plays; one played sooner, and every melody, is made on demand.
  // Without threads (a browser page) it does nothing.
  void SynthesizeInBackground();

  // Null when no clip has that name.
  ClipPointer Find(std::string_view name) const;
  const std::vector<ClipPointer>& clips() const { return clips_; }

 private:
  // The thread that makes the clips in turn; on destruction it stops after the clip it is making and
  // is joined. (std::jthread is missing from the browser build's library.)
  class Background {
   public:
    Background() = default;
    Background(Background&&) noexcept = default;
    Background& operator=(Background&& other) noexcept;
    ~Background() { Stop(); }
    void Start(std::vector<ClipPointer> order);
    bool IsRunning() const { return thread_.joinable(); }

   private:
    void Stop();
    std::shared_ptr<std::atomic<bool>> stopRequested_;
    std::thread thread_;
  };

  std::vector<ClipPointer> clips_;
  engine::AudioClip::Keep keep_ = engine::AudioClip::Keep::Samples;
  Background background_;  // last, so that it stops before the clips go
};

struct ExportResult {
  std::vector<std::filesystem::path> written;
  std::string error;  // empty when every clip was written
  bool ok() const { return error.empty(); }
};

// Writes every clip to directory/<name>.wav, creating the directory if needed; stops at the first
// failure and says what it was.
ExportResult ExportSounds(const SoundLibrary& library, const std::filesystem::path& directory);
// Synthesises the library first.
ExportResult ExportSounds(const std::filesystem::path& directory);

}  // namespace content
