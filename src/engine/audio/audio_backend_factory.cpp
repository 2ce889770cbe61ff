// Choice of the audio backend by kind.
#include "engine/audio/audio_backend_factory.h"

#include "engine/audio/null_audio_backend.h"
#include "engine/audio/openal_audio_backend.h"
#include "engine/audio/simulated_audio_backend.h"

namespace engine {

std::optional<AudioBackendKind> ParseAudioBackendKind(std::string_view text) {
  if (text == "device") return AudioBackendKind::Device;
  if (text == "simulated") return AudioBackendKind::Simulated;
  if (text == "off") return AudioBackendKind::Off;
  return std::nullopt;
}

std::string_view AudioBackendKindName(AudioBackendKind kind) {
  switch (kind) {
    case AudioBackendKind::Device:
      return "device";
    case AudioBackendKind::Simulated:
      return "simulated";
    case AudioBackendKind::Off:
      return "off";
  }
  return "off";
}

std::unique_ptr<IAudioBackend> CreateAudioBackend(AudioBackendKind kind) {
  switch (kind) {
    case AudioBackendKind::Device:
      if (auto device = OpenAlAudioBackend::Open()) return device;
      break;
    case AudioBackendKind::Simulated:
      return std::make_unique<SimulatedAudioBackend>();
    case AudioBackendKind::Off:
      break;
  }
  return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
