// Handle bookkeeping of the silent backend.
#include "engine/audio/null_audio_backend.h"

namespace engine {

VoiceId NullAudioBackend::CreateVoice(std::shared_ptr<const AudioClip>) { return voices_.Add(Voice{}); }

}  // namespace engine
