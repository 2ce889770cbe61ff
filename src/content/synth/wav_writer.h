// WriteWav: saves a clip as a 16-bit PCM mono WAV file.
#pragma once

#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <string>

namespace content {

// Empty on success; otherwise what went wrong, naming the file.
std::string WriteWav(const engine::AudioClip& clip, const std::filesystem::path& path);

}  // namespace content
