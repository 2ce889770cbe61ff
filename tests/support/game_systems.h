// AddGameSystems: the engine systems a headless run of the game has, for tests that build the
// shipped templates (their widgets, bodies, colliders, particles and sounds) in a world of their own.
#pragma once

namespace engine {
class World;
}

namespace content::testing {

// Adds, in the app's order, the UI, the physics, the particle simulation and audio on the
// simulated backend: everything but rendering. Call it before instantiating anything.
void AddGameSystems(engine::World& world);

}  // namespace content::testing
