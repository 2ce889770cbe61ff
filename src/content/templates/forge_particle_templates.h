// The forge's particle effects as object templates: the furnace's fire and smoke, the bucket's stream.
#pragma once

#include "engine/core/world.h"

namespace content {

// Each template puts one ParticleSystem on its root, emitting along the root's +z axis and not
// playing until asked (the furnace and the vessel start and stop them).

// Flames rising from a pit about a unit wide: short-lived, white-yellow to deep red, additive.
engine::ObjectTemplate FireParticleTemplate();
// Grey smoke drifting up from a chimney and fading out over about three seconds.
engine::ObjectTemplate SmokeParticleTemplate();
// Molten metal falling from the bucket's lip under gravity, glowing orange, additive; it plays
// when created, as the vessel creates one for each pour.
engine::ObjectTemplate SpillStreamTemplate();

}  // namespace content
