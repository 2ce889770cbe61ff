// Emits the sound subsystem's trace events.
#include "game/audio/sound_trace.h"

#include "engine/core/trace.h"

namespace game {

// Turns sound actions and vibration times into named trace events, returning early when no sink is
// attached so that the event fields are not built for nothing.
void TraceSound(SoundAction action, SoundType type) {
  if (!engine::Trace::HasSinks()) return;
  engine::Trace::Emit("sound",
                      {{"action", action == SoundAction::Play ? "play" : "stop"}, {"type", SoundTypeName(type)}});
}

void TraceVibrate(std::int64_t milliseconds) {
  if (!engine::Trace::HasSinks()) return;
  engine::Trace::Emit("vibrate", {{"ms", milliseconds}});
}

}  // namespace game
