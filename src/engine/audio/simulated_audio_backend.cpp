// Game-time playback of simulated voices.
#include "engine/audio/simulated_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// Keeps voices as plain state that moves on only in Advance, so playback follows the time handed
// in and no device. Play rewinds a voice and marks it playing, Advance then ends or wraps it, and
// the queries read the result. An id that finds no voice makes a setter do nothing and a query
// answer false or 0.
VoiceId SimulatedAudioBackend::CreateVoice(std::shared_ptr<const AudioClip> clip) {
  Voice voice;
  voice.clip = std::move(clip);
  return voices_.Add(std::move(voice));
}

void SimulatedAudioBackend::DestroyVoice(VoiceId voice) { voices_.Remove(voice); }

void SimulatedAudioBackend::SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip) {
  Voice* voice = voices_.Find(id);
  if (voice == nullptr) return;
  voice->clip = std::move(clip);
  // The new clip may be null or shorter, so the voice stays stopped until Play has checked it.
  voice->playing = false;
  voice->position = 0;
}

void SimulatedAudioBackend::SetVolume(VoiceId id, float volume) {
  if (Voice* voice = voices_.Find(id)) voice->volume = std::clamp(volume, 0.0f, 1.0f);
}

void SimulatedAudioBackend::SetLoop(VoiceId id, bool loop) {
  if (Voice* voice = voices_.Find(id)) voice->loop = loop;
}

void SimulatedAudioBackend::Play(VoiceId id) {
  Voice* voice = voices_.Find(id);
  if (voice == nullptr) return;
  voice->position = 0;
  // Advance relies on this check: it uses a playing voice's clip without a null test and divides
  // by its length.
  voice->playing = voice->clip != nullptr && voice->clip->lengthMicroseconds() > 0;
}

void SimulatedAudioBackend::Stop(VoiceId id) {
  Voice* voice = voices_.Find(id);
  if (voice == nullptr) return;
  voice->playing = false;
  voice->position = 0;
}

bool SimulatedAudioBackend::IsPlaying(VoiceId id) const {
  const Voice* voice = voices_.Find(id);
  return voice != nullptr && voice->playing;
}

void SimulatedAudioBackend::Advance(double deltaSeconds) {
  // Written as a negation so that NaN is turned away too.
  if (!(deltaSeconds > 0.0)) return;
  const auto elapsed = static_cast<std::int64_t>(std::llround(deltaSeconds * 1e6));
  voices_.ForEach([elapsed](Voice& voice) {
    if (!voice.playing) return;
    const std::int64_t length = voice.clip->lengthMicroseconds();
    voice.position += elapsed;
    if (voice.position < length) return;
    if (voice.loop) {
      // Keeps the overshoot, even over several rounds: 900000 plus 1200000 in a clip of 1000000
      // leaves 100000.
      voice.position %= length;
    } else {
      voice.playing = false;
      voice.position = 0;
    }
  });
}

std::int64_t SimulatedAudioBackend::PositionMicroseconds(VoiceId id) const {
  const Voice* voice = voices_.Find(id);
  return voice != nullptr && voice->playing ? voice->position : 0;
}

float SimulatedAudioBackend::Volume(VoiceId id) const {
  const Voice* voice = voices_.Find(id);
  return voice != nullptr ? voice->volume : 0.0f;
}

}  // namespace engine
