// SoundLibrary: every synthesised clip of the game by name, and their export as WAV files.
#pragma once

#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace content {

using ClipPointer = std::shared_ptr<const engine::AudioClip>;

class SoundLibrary {
 public:
  // Synthesises all clips; deterministic, the same samples on every run.
  static SoundLibrary Synthesize();

  // Null when no clip has that name.
  ClipPointer Find(std::string_view name) const;
  const std::vector<ClipPointer>& clips() const { return clips_; }

 private:
  std::vector<ClipPointer> clips_;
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
