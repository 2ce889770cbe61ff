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
// system template and the camera as its camera template. Level scenes are registered by name
// beside it. `assets` and `clock` must outlive the world; the app then calls LoadScene("Start").
void RegisterGameScenes(engine::SceneManager& sceneManager, GameAssets& assets, const platform::Clock& clock);

}  // namespace content
