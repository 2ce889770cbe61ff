// A headless world with the game's systems, small test assets, a vibrator, the sound path and
// scrap items built by the shipped item templates.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/game_assets.h"
#include "engine/app/headless_runtime.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "game/items/item_controller.h"
#include "game/items/pool_controller.h"
#include "platform/recording_vibrator.h"

namespace game {

class BucketBoundsController;

// Kinds in the catalogue: Copper Pan (2.5 kg, "CopperPan") and Gold Coin (0.5 kg, "GoldCoin"). The
// current level moves the belt at 2 units per second and targets 100 kg.
class ItemWorld : public ::testing::Test {
 protected:
  ItemWorld();
  ~ItemWorld() override;

  // An active item of the kind, built by the item template, in the given state at the given place.
  // A kind the catalogue does not hold is built too, as the template builds it.
  ItemController& Item(ItemWithMetal kind = {MetalType::Copper, ItemType::Pan}, ItemState state = ItemState::InWait,
                       engine::Vec3 position = engine::Vec3(0.0f));
  // A registered basket spanned by markers at the given points.
  BucketBoundsController& Basket(const std::vector<engine::Vec3>& markers);

  void Step(int frames = 1) { runtime.Steps(frames); }

  engine::TraceCapture trace;
  platform::RecordingVibrator vibrator;
  std::unique_ptr<content::GameAssets> assets;
  MetalItemsContainer& catalogue;
  CurrentLevelInfo& levelInfo;
  CurrentSingleScriptsContainer& singles;
  AllTimeObjectReference& allTimeObjectReference;
  CurrentPlayerScore& score;
  // The shipped resolver of template names, as the pool uses it.
  ItemTemplateResolver templates;
  engine::World world;
  engine::HeadlessRuntime runtime{world};
};

}  // namespace game
