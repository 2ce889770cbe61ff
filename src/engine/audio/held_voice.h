// HeldVoice: what a voice was asked for, kept until a backend can take it.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

struct HeldVoice {
  std::shared_ptr<const AudioClip> clip;
  VoiceId device;  // none until handed over
  float volume = 1.0f;
  bool loop = false;
  bool playRequested = false;

  // Creates the voice on `backend` as it stands, playing if that was asked for.
  void HandTo(IAudioBackend& backend);
};

}  // namespace engine
