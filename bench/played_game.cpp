// The headless game of the benchmarks, set up as the program does for --headless --autoplay perfect.
#include "played_game.h"

#include <stdexcept>

#include "content/data/game_data_loader.h"
#include "content/data/sound_table_loader.h"
#include "content/scenes/start_scene.h"
#include "content/synth/sound_library.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/simulated_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/physics_system.h"
#include "engine/render/particle_simulation_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"
#include "platform/services.h"

namespace bench {
namespace {

std::unique_ptr<content::GameAssets> BuiltInAssets() {
  const content::DataSource source = content::DataSource::BuiltIn();
  content::GameDataLoadResult data = content::LoadGameData(source);
  // Static, so the clips are synthesised once per process and every later game reuses them.
  static const content::SoundLibrary sounds = content::SoundLibrary::Synthesize();
  content::SoundTableLoadResult table = content::LoadSoundTable(source, sounds);
  if (!data.data || !table.soundEvent) throw std::runtime_error("the built-in data does not load");
  return std::make_unique<content::GameAssets>(std::move(*data.data), std::move(*table.soundEvent));
}

}  // namespace

PlayedGame::PlayedGame(std::uint64_t seed) : assets_(BuiltInAssets()) {
  AddSystems();
  Start(seed);
}

PlayedGame::PlayedGame(int width, int height, std::uint64_t seed) : assets_(BuiltInAssets()) {
  AddSystems();
  world_.AddSystem<engine::RenderSystem>();
  std::string error;
  engine::WindowSettings settings;
  settings.width = width;
  settings.height = height;
  // The renderer is already in the world when the window opens. On failure the throw leaves the
  // constructor, so only the members are destroyed and ~PlayedGame does not run.
  window_ = engine::OpenWindow(world_, settings, error);
  if (!window_) throw std::runtime_error(error);
  Start(seed);
}

void PlayedGame::AddSystems() {
  world_.AddSystem<engine::UiSystem>();
  world_.AddSystem<engine::PhysicsSystem>();
  world_.AddSystem<engine::ParticleSimulationSystem>();
  world_.AddSystem<engine::AudioSystem>(std::make_unique<engine::SimulatedAudioBackend>());
}

void PlayedGame::Start(std::uint64_t seed) {
  engine::Log::SetConsoleEnabled(false);  // the game's log lines would mix with the benchmark's report
  // Seeded before the scenes are registered and loaded, so that whatever they draw follows from
  // the seed; the bot gets the same one.
  engine::Random::Seed(seed);
  // The services below dereference this clock, so it must exist before the scenes are registered.
  clock_ = std::make_unique<platform::GameTimeClock>(world_.clock());
  content::RegisterGameScenes(world_.sceneManager(), *assets_,
                              platform::Services{.clock = *clock_, .analytics = analytics_, .vibrator = vibrator_});
  bot_ = std::make_unique<app::AutoplayBot>(world_, *assets_, app::AutoplayMode::Perfect, seed);
  // Last, because the scene must be registered under this name first.
  world_.sceneManager().LoadScene(content::kStartSceneName);
}

// Clears the world while the bot, clock, window and assets still exist; the members are destroyed
// only after this body.
PlayedGame::~PlayedGame() { world_.DestroyAll(); }

bool PlayedGame::PlayUntil(int level, const char* stage) {
  // 30 000 steps of 0.02 s are the ten minutes of the limit.
  for (int frame = 0; frame < 30'000; ++frame) {
    // The trace is read before it is cleared, so the first pass also sees events recorded before
    // the call. A match returns without clearing, and asking again for the same stage succeeds at
    // once.
    for (const engine::TraceEvent& event : trace_.OfKind("stage"))
      if (event.fields["level"] == level && event.fields["stage"] == stage) return true;
    trace_.Clear();
    Step();
  }
  return false;
}

bool PlayedGame::RunWindowed(const std::function<bool()>& keepRunning) {
  if (!window_) return false;
  window_->Run([&] {
    // Asked before the bot acts, so the frame that ends the run gets no press.
    if (!keepRunning()) return false;
    bot_->BeforeFrame();
    return true;
  });
  return true;
}

double PlayedGame::Time() const { return engine::ToSeconds(world_.clock().time); }

}  // namespace bench
