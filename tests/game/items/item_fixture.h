// A headless world with a catalogue, a score, a vibrator, the sound path and whole scrap items built
// the way the item templates build them.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/headless_runtime.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "game/items/item_controller.h"
#include "game/level/metal_items_container.h"
#include "game/score/current_player_score.h"
#include "game/shared/all_time_object_reference.h"
#include "game/shared/current_level_info.h"
#include "game/shared/current_single_scripts_container.h"
#include "platform/recording_vibrator.h"

namespace game {

class BucketBoundsController;

// Kinds in the catalogue: Copper Pan (2.5 kg, "CopperPan") and Gold Coin (0.5 kg, "GoldCoin").
class ItemWorld : public ::testing::Test {
 protected:
  ItemWorld();
  ~ItemWorld() override;

  // An active item with every companion and a model child, in the given state, at the given place.
  ItemController& Item(ItemWithMetal kind = {MetalType::Copper, ItemType::Pan}, ItemState state = ItemState::InWait,
                       engine::Vec3 position = engine::Vec3(0.0f));
  // The template Item() uses, for the pool.
  engine::ObjectTemplate ItemTemplate(ItemWithMetal kind);
  // A registered basket spanned by markers at the given points.
  BucketBoundsController& Basket(const std::vector<engine::Vec3>& markers);

  void Step(int frames = 1) { runtime.Steps(frames); }

  engine::World world;
  engine::HeadlessRuntime runtime{world};
  engine::TraceCapture trace;
  platform::RecordingVibrator vibrator;
  MetalItemsContainer catalogue;
  CurrentLevelInfo levelInfo;
  CurrentSingleScriptsContainer singles;
  AllTimeObjectReference allTimeObjectReference;
  CurrentPlayerScore score;
};

}  // namespace game
