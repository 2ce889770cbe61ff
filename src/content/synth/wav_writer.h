// WriteWav: saves a clip as a 16-bit PCM mono WAV file.
#pragma once

#include "engine/audio/audio_clip.h"

#include <filesystem>
#include <string>

namespace content {

// Empty on success; otherwise what went wrong, naming the file. Samples are clamped to [-1, 1].
std::string WriteWav(const engine::AudioClip& clip, const std::filesystem::path& path);

}  // namespace content
