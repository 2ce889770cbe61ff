// Building one playback object.
#include "content/templates/audio_source_template.h"

#include "engine/audio/audio_source.h"
#include "game/audio/audio_source_object.h"

namespace content {

// Puts an engine audio source and its game-side controller on one root and links them. The
// template holds soundEvent by reference, so that object must outlive it.
engine::ObjectTemplate AudioSourceTemplate(game::SoundEvent& soundEvent) {
  return [&soundEvent](engine::SceneObject& root) {
    root.SetName("AudioSourceObject");
    auto& source = root.AddComponent<engine::AudioSource>();
    auto& playback = root.AddComponent<game::AudioSourceObject>();
    playback.audioSource = &source;
    playback.soundEventSO = &soundEvent;
  };
}

}  // namespace content
