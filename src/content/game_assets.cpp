// Wiring the shared data assets.
#include "content/game_assets.h"

#include <utility>

#include "content/templates/item_template.h"

namespace content {

// Only the item catalogue, the metal colours and the sound table are moved out; the other parts of
// `data` are still intact when the body copies them.
GameAssets::GameAssets(GameData data, game::SoundEvent soundTable)
    : metalItemsContainer(std::move(data.metalItems)),
      metalColorsContainer(std::move(data.metalColors)),
      oneMetalItemsCount(data.oneMetalItemsCount),
      soundEvent(std::move(soundTable)) {
  levelInfosContainer.levelSettings = data.levelSettings;
  levelInfosContainer.levelBaseSettings = data.levelBaseSettings;
  // Points at the member, not at data.metalItems, which has been moved from and ends with this
  // constructor.
  levelInfosContainer.metalItemsController = &metalItemsContainer;

  draggableEventsContainer.layerToDrag = kDraggableLayer;

  currentPlayerScore.currentSingleScriptsContainer = &currentSingleScriptsContainer;
  currentPlayerScore.allTimeObjectReference = &allTimeObjectReference;
  currentPlayerScore.currentLevelInfo = &currentLevelInfo;

  metalColorsContainer.currentLevelInfo = &currentLevelInfo;
  metalColorsContainer.currentPlayerScore = &currentPlayerScore;

  // These are addresses of sibling members, valid exactly as long as this object.
  soCleaner.sharedDataAssets = {&currentPlayerScore, &currentLevelInfo, &allTimeObjectReference,
                                &currentSingleScriptsContainer};
}

}  // namespace content
