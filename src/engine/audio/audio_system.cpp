// Frame hook of the audio system.
#include "engine/audio/audio_system.h"

#include <utility>

#include "engine/audio/null_audio_backend.h"
#include "engine/core/world.h"

namespace engine {

// Owns the world's backend and keeps it non-null, with a NullAudioBackend in place of a missing or
// handed-over one, so callers can use it unchecked; LateUpdate passes it the frame's game time.
AudioSystem::AudioSystem(World& world, std::unique_ptr<IAudioBackend> backend)
    : WorldSystem(world), backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

std::unique_ptr<IAudioBackend> AudioSystem::TakeBackend() {
  return std::exchange(backend_, std::make_unique<NullAudioBackend>());
}

void AudioSystem::LateUpdate() { backend_->Advance(ToSeconds(world().clock().deltaTime)); }

}  // namespace engine
