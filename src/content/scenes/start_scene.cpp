// Building the start scene.
#include "content/scenes/start_scene.h"

#include "content/game_assets.h"
#include "content/scenes/first_level_scene.h"
#include "content/templates/audio_source_template.h"
#include "content/templates/camera_template.h"
#include "content/templates/ui_sprites.h"
#include "content/templates/ui_template.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_controller.h"
#include "game/audio/sound_manager.h"
#include "game/audio/vibration_controller.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_timer.h"
#include "game/flow/metrica.h"
#include "game/level/level_generator.h"
#include "platform/services.h"

namespace content {
namespace {

// Creates the sound objects and returns the sound controller, which the game manager needs. All of
// them are given the same sound event from the assets, and that shared object is what links them.
game::SoundController& SoundObjects(engine::World& world, GameAssets& assets) {
  engine::SceneObject& controllerObject = world.CreateObject("SoundController");
  auto& controller = controllerObject.AddComponent<game::SoundController>();
  controller.audioSourceObject = AudioSourceTemplate(assets.soundEvent);
  controller.soundEvent = &assets.soundEvent;
  controller.allTimeObjectReference = &assets.allTimeObjectReference;

  // Before the sound manager, which leaves the melody to a registered music manager.
  engine::SceneObject& musicObject = world.CreateObject("MusicManager");
  // The music has a source of its own, apart from the sound manager's.
  auto& musicSource = musicObject.AddComponent<engine::AudioSource>();
  auto& music = musicObject.AddComponent<game::MusicManager>();
  music.audioSource = &musicSource;
  music.soundEventSO = &assets.soundEvent;

  engine::SceneObject& managerObject = world.CreateObject("SoundManager");
  // A child of the sound manager that serves as the parent for audio sources made from
  // audioSourcePrefab, which keeps them together in the hierarchy.
  engine::SceneObject& pool = world.CreateObject("AudioSources", &managerObject);
  auto& managerSource = managerObject.AddComponent<engine::AudioSource>();
  auto& manager = managerObject.AddComponent<game::SoundManager>();
  manager.audioSource = &managerSource;
  manager.soundEventSO = &assets.soundEvent;
  manager.audioSourcePrefab = AudioSourceTemplate(assets.soundEvent);
  manager.audioParent = &pool;
  return controller;
}

void BuildStartScene(engine::World& world, GameAssets& assets, const platform::Services& services) {
  // A world without a render system skips the sprites, and the rest of the scene is still built.
  if (auto* render = world.GetSystem<engine::RenderSystem>()) RegisterUiSprites(*render);
  // Created first, so that it exists before the game manager's launch sends "level_start".
  world.CreateObject("Metrica").AddComponent<game::Metrica>().metrica = &services.analytics;
  world.CreateObject("VibrationController").AddComponent<game::VibrationController>().vibrator = &services.vibrator;
  // Must come before the game manager is filled in, since that stores a pointer to the returned
  // controller.
  game::SoundController& sound = SoundObjects(world, assets);

  engine::SceneObject& managerObject = world.CreateObject("GameManager");
  auto& timer = managerObject.AddComponent<game::LevelTimer>();
  // The timer and the game manager below read the same clock, so their times can be compared.
  timer.clock = &services.clock;
  auto& generator = managerObject.AddComponent<game::LevelGenerator>();
  generator.oneMetalItemsCount = assets.oneMetalItemsCount;

  auto& manager = managerObject.AddComponent<game::GameManager>();
  // The UI here and the camera below are handed over as templates; this scene places neither in
  // the world itself.
  manager.systemPrefabs = {UiTemplate(assets)};
  manager.levelInfosContainer = &assets.levelInfosContainer;
  manager.levelGenerator = &generator;
  // These point into the same GameAssets that the level scene's builder receives, so level and
  // score data kept there carry over from one scene to the other.
  manager.currentLevelInfo = &assets.currentLevelInfo;
  manager.currentPlayerScore = &assets.currentPlayerScore;
  manager.levelTimer = &timer;
  manager.soCleaner = &assets.soCleaner;
  manager.allTimeObjectReference = &assets.allTimeObjectReference;
  manager.cameraObject = CameraTemplate(assets);
  manager.clock = &services.clock;
  manager.soundEventSO = &assets.soundEvent;
  manager.soundController = &sound;
}

}  // namespace

// Both builders hold assets by reference, and the components they build keep pointers into it, so
// GameAssets must outlive the registrations and every scene built from them.
void RegisterGameScenes(engine::SceneManager& sceneManager, GameAssets& assets, const platform::Services& services) {
  sceneManager.RegisterScene(kFirstLevelSceneName,
                             [&assets](engine::World& world) { BuildFirstLevelScene(world, assets); });
  // The Services struct is copied into the builder, so the caller's own struct need not last until
  // the scene is built.
  sceneManager.RegisterScene(kStartSceneName,
                             [&assets, services](engine::World& world) { BuildStartScene(world, assets, services); });
}

}  // namespace content
