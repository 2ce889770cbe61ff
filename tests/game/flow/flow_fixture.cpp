// The flow test world.
#include "flow_fixture.h"

#include <fmt/format.h>

#include <variant>

#include "engine/core/random.h"
#include "game/flow/level_timer.h"
#include "game/flow/metrica.h"
#include "game/level/level_generator.h"

namespace game::testing {

void StandInStageController::Awake() {
  registry_.LevelManager = this;
  if (GameManager* manager = GameManager::Instance()) {
    manager->OnStartLevel.Add(this, &StandInStageController::StartCurrentLevel);
  }
}

// The manager may already be gone during teardown, hence the null check. While it lives, a
// controller that stayed subscribed would be called after its scene was unloaded.
void StandInStageController::OnDestroy() {
  if (GameManager* manager = GameManager::Instance()) {
    manager->OnStartLevel.Remove(this, &StandInStageController::StartCurrentLevel);
  }
}

FlowWorld::FlowWorld() {
  engine::Random::Seed(7);
  engine::Log::SetConsoleEnabled(false);
  currentPlayerScore.currentLevelInfo = &currentLevelInfo;
  currentPlayerScore.currentSingleScriptsContainer = &currentSingleScriptsContainer;
  currentPlayerScore.allTimeObjectReference = &allTimeObjectReference;
  soCleaner.sharedDataAssets = {&currentPlayerScore, &currentLevelInfo};
  world.sceneManager().RegisterScene("FirstLevel", [this](engine::World& sceneWorld) {
    // Runs once per load. The counter rises before the label is made, so the first scene's
    // controller is "level1".
    ++levelScenesBuilt;
    sceneWorld.CreateObject("LevelManager")
        .AddComponent<StandInStageController>(journal, fmt::format("level{}", levelScenesBuilt),
                                              currentSingleScriptsContainer);
  });
}

FlowWorld::~FlowWorld() {
  // The world is declared before the assets and the journal, so it would otherwise be destroyed
  // after them, while its components still refer to them.
  world.DestroyAll();
  engine::Log::SetConsoleEnabled(true);
}

GameManager& FlowWorld::CreateGameManager(const std::string& objectName) {
  world.CreateObject("Metrica").AddComponent<Metrica>().metrica = &reporter;
  engine::SceneObject& object = world.CreateObject(objectName);
  auto& timer = object.AddComponent<LevelTimer>();
  timer.clock = &clock;
  auto& generator = object.AddComponent<LevelGenerator>();
  auto& manager = object.AddComponent<GameManager>();
  // Wiring after AddComponent is early enough because the manager launches only at the next step.
  manager.levelInfosContainer = &levelInfosContainer;
  manager.levelGenerator = &generator;
  manager.currentLevelInfo = &currentLevelInfo;
  manager.currentPlayerScore = &currentPlayerScore;
  manager.levelTimer = &timer;
  manager.soCleaner = &soCleaner;
  manager.allTimeObjectReference = &allTimeObjectReference;
  manager.clock = &clock;
  return manager;
}

// The count is a total since the test began, not a number of further starts. A failed ASSERT ends
// only this helper; the calling test goes on.
void FlowWorld::RunUntilStageControllers(int count) {
  const bool reached = runtime.RunUntil(
      [&] {
        return std::count_if(journal.begin(), journal.end(),
                             [](const std::string& line) { return line.ends_with(" start"); }) >= count;
      },
      5.0);
  ASSERT_TRUE(reached) << "fewer than " << count << " level starts";
}

std::vector<std::string> FlowWorld::AnalyticsSummary() const {
  std::vector<std::string> lines;
  for (const auto& event : reporter.events()) {
    std::string line = event.name;
    for (const auto& [key, value] : event.parameters.entries()) {
      // Keys are dropped and kinds look alike: the number 1 and the text "1" both become " 1".
      line += std::visit([](const auto& held) { return fmt::format(" {}", held); }, value);
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace game::testing
