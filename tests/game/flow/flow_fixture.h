// A headless world with a game manager wired to its assets, and a test level scene whose stand-in
// stage controller records what it is told.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/headless_runtime.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "game/flow/game_manager.h"
#include "game/level/level_infos_container.h"
#include "game/score/current_player_score.h"
#include "game/shared/all_time_object_reference.h"
#include "game/shared/current_level_info.h"
#include "game/shared/current_single_scripts_container.h"
#include "game/shared/i_level_manager.h"
#include "game/shared/so_cleaner.h"
#include "platform/game_time_clock.h"
#include "platform/trace_analytics_reporter.h"

namespace game::testing {

// Stands in for a level's stage controller: registers and subscribes to OnStartLevel when created,
// unsubscribes when destroyed, and journals every start it receives as "<label> start".
class StandInStageController : public engine::Component, public ILevelManager {
 public:
  StandInStageController(std::vector<std::string>& journal, std::string label, CurrentSingleScriptsContainer& registry)
      : journal_(journal), label_(std::move(label)), registry_(registry) {}

  void Awake() override;
  void OnDestroy() override;

  void BasketIsFull() override { Note("BasketIsFull"); }
  void BasketIsNotFull() override { Note("BasketIsNotFull"); }
  void EnableMetalMelting() override { Note("EnableMetalMelting"); }
  void StartMelting() override { Note("StartMelting"); }
  void EndMelting() override { Note("EndMelting"); }
  void MakeMelting() override { Note("MakeMelting"); }
  void MakePourFromBasket() override { Note("MakePourFromBasket"); }
  void StopPourFromBasket() override { Note("StopPourFromBasket"); }
  void HummerShot() override { Note("HummerShot"); }

 private:
  void StartCurrentLevel() { Note("start"); }
  void Note(const std::string& what) { journal_.push_back(label_ + " " + what); }

  std::vector<std::string>& journal_;
  std::string label_;
  CurrentSingleScriptsContainer& registry_;
};

class FlowWorld : public ::testing::Test {
 protected:
  FlowWorld();
  ~FlowWorld() override;

  // The start scene's game manager with a level timer, a level generator and Metrica, wired to the
  // fixture's assets; it launches at the next step.
  GameManager& CreateGameManager(const std::string& objectName = "GameManager");
  void Step(int frames = 1) { runtime.Steps(frames); }
  // Runs until a level scene named FirstLevel is loaded and started.
  void RunUntilStageControllers(int count);

  // "level_start 1", "level_finish 1 win 0 33", ... from the reporter.
  std::vector<std::string> AnalyticsSummary() const;
  std::vector<std::string> StageJournal() const { return journal; }

  engine::World world;
  engine::HeadlessRuntime runtime{world};
  engine::LogCapture log;
  engine::TraceCapture trace;
  platform::GameTimeClock clock{world.clock()};
  platform::TraceAnalyticsReporter reporter;

  LevelInfosContainer levelInfosContainer;
  CurrentLevelInfo currentLevelInfo;
  CurrentSingleScriptsContainer currentSingleScriptsContainer;
  AllTimeObjectReference allTimeObjectReference;
  CurrentPlayerScore currentPlayerScore;
  SoCleaner soCleaner;

  std::vector<std::string> journal;  // what the stand-in stage controllers were told
  int levelScenesBuilt = 0;
};

}  // namespace game::testing
