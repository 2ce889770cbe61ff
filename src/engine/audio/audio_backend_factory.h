// CreateAudioBackend: the backend for `--audio device|simulated|off`.
#pragma once

#include "engine/audio/audio_backend.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine {

enum class AudioBackendKind { Device, Simulated, Off };

// "device", "simulated" or "off"; none for anything else.
[[nodiscard]] std::optional<AudioBackendKind> ParseAudioBackendKind(std::string_view text);
std::string_view AudioBackendKindName(AudioBackendKind kind);

// Never null and never fails: a device kind without a usable OpenAL ends up silent.
std::unique_ptr<IAudioBackend> CreateAudioBackend(AudioBackendKind kind);

}  // namespace engine
