// The game's scenes: "Start", which holds the game manager and the objects that live for the run.
#pragma once

#include "engine/core/scene_manager.h"

namespace platform {
struct Services;
}

namespace content {

class GameAssets;

inline constexpr const char* kStartSceneName = "Start";

// Registers "Start": the game manager (with its level timer and level generator), the sound
// controller, the music manager, the sound manager, Metrica and the VibrationController, with the UI
// as the game manager's system template and the camera as its camera template. No level scene is
// registered yet, so the first level's load is refused and logged. `services` go to the components
// that use them: the clock that levels are dated and timed by (a platform::GameTimeClock on the
// world's clock in headless runs, so level times are exact), the analytics reporter to Metrica and the
// vibrator to the VibrationController. The set is copied, but `assets` and the services it refers to
// must outlive the world; the app then calls LoadScene("Start").
void RegisterGameScenes(engine::SceneManager& sceneManager, GameAssets& assets, const platform::Services& services);

}  // namespace content
