// Trace events of the sound subsystem: `sound` for every play and stop, `vibrate` for every buzz.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/shared/sound_type.h"

namespace game {

enum class SoundAction { Play, Stop };

void TraceSound(SoundAction action, SoundType type);
void TraceVibrate(std::int64_t milliseconds);

}  // namespace game
