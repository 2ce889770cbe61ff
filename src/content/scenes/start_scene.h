// The game's scenes: "Start", which holds the game manager and the objects that live for the run.
#pragma once

#include "engine/core/scene_manager.h"

namespace platform {
class Clock;
}

namespace content {

class GameAssets;

inline constexpr const char* kStartSceneName = "Start";

// Registers "Start": the game manager (with its level timer and level generator), the sound
// controller, the sound manager, the music manager and Metrica, with the UI as the game manager's
// system template and the camera as its camera template. No level scene is registered yet, so the
// first level's load is refused and logged. `clock` gives the local date and time that levels are timed by: a
// platform::GameTimeClock on the world's clock in headless runs, so level times are exact, and a
// platform::SystemClock in a window. `assets` and `clock` must outlive the world; the app then calls
// LoadScene("Start").
void RegisterGameScenes(engine::SceneManager& sceneManager, GameAssets& assets, const platform::Clock& clock);

}  // namespace content
