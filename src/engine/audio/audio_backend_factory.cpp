// Choice of the audio backend by kind.
#include "engine/audio/audio_backend_factory.h"

#include <thread>

#include "engine/audio/clip_waiting_backend.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/openal_audio_backend.h"
#include "engine/audio/simulated_audio_backend.h"
#include "engine/core/enum_names.h"

namespace engine {

namespace {
constexpr EnumNames<AudioBackendKind, 3> kKindNames{{"device", "simulated", "off"}};
}  // namespace

std::optional<AudioBackendKind> ParseAudioBackendKind(std::string_view text) { return kKindNames.FromName(text); }

std::string_view AudioBackendKindName(AudioBackendKind kind) { return kKindNames.Name(kind, "off"); }

std::unique_ptr<IAudioBackend> CreateAudioBackend(AudioBackendKind kind) {
  switch (kind) {
    case AudioBackendKind::Device:
      if (auto device = OpenAlAudioBackend::Open()) {
        // Without threads (a browser page) a clip is made when its voice needs it.
        if (std::thread::hardware_concurrency() <= 1) return device;
        return std::make_unique<ClipWaitingBackend>(std::move(device));
      }
      break;
    case AudioBackendKind::Simulated:
      return std::make_unique<SimulatedAudioBackend>();
    case AudioBackendKind::Off:
      break;
  }
  return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
