// A held voice handed to the backend that can now play it.
#include "engine/audio/held_voice.h"

namespace engine {

void HeldVoice::HandTo(IAudioBackend& backend) {
  device = backend.CreateVoice(clip);
  backend.SetVolume(device, volume);
  backend.SetLoop(device, loop);
  if (playRequested) backend.Play(device);
  playRequested = false;
}

}  // namespace engine
