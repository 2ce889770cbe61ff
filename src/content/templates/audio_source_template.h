// The playback object template: an audio source with an AudioSourceObject on its root.
#pragma once

#include "engine/core/object_template.h"

namespace game {
class SoundEvent;
}

namespace content {

// Used by the sound controller for each sound and by the sound manager for its pool.
engine::ObjectTemplate AudioSourceTemplate(game::SoundEvent& soundEvent);

}  // namespace content
