// AudioSystem: the world's audio backend, advanced by each frame's game time.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/world_system.h"

namespace engine {

class AudioSystem final : public WorldSystem {
 public:
  // A null backend is replaced by a silent one.
  AudioSystem(World& world, std::unique_ptr<IAudioBackend> backend);

  IAudioBackend& backend() const { return *backend_; }
  // Hands the backend over, so that a sound device can close on another thread while the rest of
  // the program shuts down, and goes on with a silent one. No voice may be left on it.
  std::unique_ptr<IAudioBackend> TakeBackend();

  void LateUpdate() override;
  void OnPauseChanged(bool paused) override { backend_->SetPaused(paused); }

 private:
  std::unique_ptr<IAudioBackend> backend_;
};

}  // namespace engine
