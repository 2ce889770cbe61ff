// TestAssets: a small GameAssets made from records given in memory, for tests that run the shipped
// content templates (items, UI, and the level scene's objects) without reading data files.
//
//   std::unique_ptr<content::GameAssets> assets = content::testing::TestAssets(
//       {{game::MetalType::Copper, game::ItemType::Pan, 2.5f, "CopperPan"}});
//   engine::SceneObject& pan = world.Instantiate(content::ItemTemplates(*assets)("CopperPan"));
//
// The assets are wired exactly as the app's are; a test changes their records (the catalogue, the
// current level, the tuning) through the returned object. They must outlive the world's objects.
#pragma once

#include <memory>
#include <vector>

#include "content/data/game_data.h"
#include "content/game_assets.h"
#include "game/audio/sound_event.h"
#include "game/level/metal_items_container.h"
#include "game/prize/metal_colors_container.h"

namespace content::testing {

// Copper Pan (2.5 kg, "CopperPan") and Gold Coin (0.5 kg, "GoldCoin").
std::vector<game::MetalItemPrefabInfo> TestCatalogue();
// One opaque colour per metal, no two alike, and mid grey as the default.
game::MetalColorsContainer TestMetalColors();
// The catalogue with TestMetalColors, 20 items per recipe metal and valid tuning: a difficulty step
// every 3 levels, a 10 kg base weight with a 3 % tolerance, the pour zone 75 to 90 and the hammer
// zone 40 to 60.
GameData TestGameData(std::vector<game::MetalItemPrefabInfo> catalogue = TestCatalogue());
// One entry per sound type, each with one silent clip of 0.5 s.
game::SoundEvent TestSoundTable();

std::unique_ptr<GameAssets> TestAssets(GameData data = TestGameData(), game::SoundEvent soundTable = TestSoundTable());
// TestGameData with the given catalogue, and TestSoundTable.
std::unique_ptr<GameAssets> TestAssets(std::vector<game::MetalItemPrefabInfo> catalogue);

}  // namespace content::testing
