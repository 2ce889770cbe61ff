// GameAssets: every shared data asset of the run, created once at launch and wired to one another.
#pragma once

#include "content/data/game_data.h"
#include "content/templates/item_template.h"
#include "game/audio/sound_event.h"
#include "game/level/level_infos_container.h"
#include "game/level/metal_items_container.h"
#include "game/prize/metal_colors_container.h"
#include "game/score/current_player_score.h"
#include "game/shared/all_time_object_reference.h"
#include "game/shared/current_level_info.h"
#include "game/shared/current_single_scripts_container.h"
#include "game/shared/so_cleaner.h"
#include "game/throwing/draggable_events_container.h"

namespace content {

// The app builds one after loading the data folder and the sound table, before any scene:
//
//   auto assets = std::make_unique<content::GameAssets>(std::move(*data), std::move(*soundTable));
//   content::RegisterGameScenes(world.sceneManager(), *assets, services);
//
// It must outlive the world, since components hold plain pointers into it. The assets point at one
// another, so it can be neither copied nor moved.
class GameAssets {
 public:
  // Takes the tuning, the item catalogue, the metal colours and the sound table; the generator reads
  // the catalogue, the score reads the registries and the current level, and the cleaner lists the
  // score.
  GameAssets(GameData data, game::SoundEvent soundTable);
  GameAssets(const GameAssets&) = delete;
  GameAssets& operator=(const GameAssets&) = delete;

  game::MetalItemsContainer metalItemsContainer;
  game::MetalColorsContainer metalColorsContainer;
  game::LevelInfosContainer levelInfosContainer;  // tuning records and level generation
  int oneMetalItemsCount = 20;                    // for the LevelGenerator on the game manager
  game::AllTimeObjectReference allTimeObjectReference;
  game::CurrentSingleScriptsContainer currentSingleScriptsContainer;
  game::CurrentLevelInfo currentLevelInfo;
  game::CurrentPlayerScore currentPlayerScore;
  game::SoCleaner soCleaner;
  game::SoundEvent soundEvent;
  game::DraggableEventsContainer draggableEventsContainer;  // layerToDrag: the item templates' tap layer
  ItemShapes itemShapes;                                    // the items' meshes and hulls, built once
};

}  // namespace content
