// The in-memory records behind the test assets.
#include "support/test_assets.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "game/shared/metal_type.h"
#include "game/shared/sound_type.h"

namespace content::testing {
namespace {

// Builds game records in memory and wraps them in a heap-allocated GameAssets that the caller
// owns. The catalogue flows into the game data, which also takes the metal colours; the sound
// table is built separately, and both are moved into the assets. Each call builds fresh records,
// so tests can change theirs independently.
constexpr int kSampleRate = 8000;
constexpr float kClipSeconds = 0.5f;

}  // namespace

std::vector<game::MetalItemPrefabInfo> TestCatalogue() {
  return {{game::MetalType::Copper, game::ItemType::Pan, 2.5f, "CopperPan"},
          {game::MetalType::Gold, game::ItemType::Coin, 0.5f, "GoldCoin"}};
}

game::MetalColorsContainer TestMetalColors() {
  game::MetalColorsContainer colors;
  float step = 0.0f;
  for (game::MetalType metal : game::kAllMetalTypes) {
    // Red rises as green falls, which keeps colours distinct: the first metal gets (0.1, 0.9,
    // 0.5), the second (0.2, 0.8, 0.5). Past ten metals the channels would leave 0 to 1.
    colors.fusionColors.push_back({metal, engine::Color(0.1f + step, 0.9f - step, 0.5f, 1.0f)});
    step += 0.1f;
  }
  colors.defaultColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
  return colors;
}

GameData TestGameData(std::vector<game::MetalItemPrefabInfo> catalogue) {
  GameData data;
  data.levelSettings = {.increaseEachLevel = 3,
                        .weightIncreaser = 1.0f,
                        .weightAllowableRange = 3.0f,
                        .conveyorSpeedIncreaser = 0.25f,
                        .pourIncrease = 2.0f,
                        .hummerShotIncrease = 0.1f};
  // Fields of levelBaseSettings not assigned here keep the values a default-constructed GameData
  // gives them.
  data.levelBaseSettings.maximumWeight = 20.0f;
  data.levelBaseSettings.maxConveyorSpeed = 6.0f;
  data.levelBaseSettings.maximumPourSpeed = 45.0f;
  data.levelBaseSettings.baseHummerShotSpeed = 0.6f;
  data.levelBaseSettings.maximumHummerShotSpeed = 1.8f;
  data.oneMetalItemsCount = 20;
  data.metalItems.metalItemPrefabInfos = std::move(catalogue);
  data.metalColors = TestMetalColors();
  return data;
}

game::SoundEvent TestSoundTable() {
  game::SoundEvent table;
  // 8000 samples per second for 0.5 s makes 4000 zero samples, the source for every clip.
  const std::vector<float> silence(static_cast<std::size_t>(kSampleRate * kClipSeconds), 0.0f);
  for (game::SoundType type : game::kAllSoundTypes) {
    auto clip = std::make_shared<const engine::AudioClip>(std::string(game::SoundTypeName(type)), silence, kSampleRate);
    table.someSounds.push_back({type, 1.0f, {clip}});
  }
  return table;
}

std::unique_ptr<GameAssets> TestAssets(GameData data, game::SoundEvent soundTable) {
  return std::make_unique<GameAssets>(std::move(data), std::move(soundTable));
}

std::unique_ptr<GameAssets> TestAssets(std::vector<game::MetalItemPrefabInfo> catalogue) {
  // The GameData argument selects the overload above, whose default supplies the sound table.
  return TestAssets(TestGameData(std::move(catalogue)));
}

}  // namespace content::testing
