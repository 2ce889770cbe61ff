// The prize statuette: its colour texture from the melted metals and its cut from the pour.
#include "game/prize/oscar_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/game_assets.h"
#include "content/templates/item_template.h"
#include "engine/app/headless_runtime.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "game/items/item_controller.h"
#include "game/prize/container_controller.h"
#include "support/game_systems.h"
#include "support/test_assets.h"

namespace game {
namespace {

// Prepares a mould whose only candidate is one statuette, wired to the score, level and metal
// colours of the test assets. Tests fill the basket list, then break the mould or call InitPrize
// directly, and read the results from the shared material. The recipe and the basket together give
// the colour, while the poured percentage alone moves the cutting plane between cases. Statuette
// and sparkle start inactive, so the break has to show them.
class StatuetteTest : public ::testing::Test {
 protected:
  StatuetteTest() {
    engine::Log::SetConsoleEnabled(false);
    content::testing::AddGameSystems(world);
    SetLevel({{MetalType::Copper, 50.0f}, {MetalType::Gold, 50.0f}});
    engine::SceneObject& root = world.CreateObject("Mould");
    mould = &root.AddComponent<ContainerController>();
    engine::SceneObject& object = world.CreateObject("Statuette", &root);
    statuette = &object.AddComponent<OscarController>();
    statuette->material = material;
    statuette->metalColorsContainer = &assets->metalColorsContainer;
    statuette->currentLevelInfo = &assets->currentLevelInfo;
    statuette->currentPlayerScore = &assets->currentPlayerScore;
    engine::SceneObject& sparkle = world.CreateObject("Sparkle", &object);
    statuette->oscarParticle = &sparkle.AddComponent<engine::ParticleSystem>();
    sparkle.SetActive(false);
    object.SetActive(false);
    // With a single candidate the mould's random choice can only be this statuette.
    mould->oscarControllers.emplace_back(statuette);
  }
  ~StatuetteTest() override {
    world.DestroyAll();
    engine::Log::SetConsoleEnabled(true);
  }

  // The level is replaced as a whole, so a test can change the recipe halfway without touching the
  // basket.
  void SetLevel(std::vector<OneMetalRatio> recipe) {
    auto level = std::make_shared<LevelInfo>();
    level->metalRatio.metalRatios = std::move(recipe);
    level->pourMinimalPerfectZone = 75.0f;
    assets->currentLevelInfo.LevelInfo = level;
  }
  void PutInBasket(const char* kind, int count) {
    for (int i = 0; i < count; ++i) {
      engine::SceneObject& item = world.Instantiate(content::ItemTemplates(*assets)(kind));
      // Items go straight into the list, past the usual way of adding to the basket, so only the
      // shares are affected and no fullness is reported.
      assets->currentPlayerScore.itemControllers.emplace_back(item.GetComponent<ItemController>());
    }
  }
  engine::Color MetalColour(MetalType metal) const { return assets->metalColorsContainer.GetMetalColor(metal); }

  // Members are destroyed in reverse order, so the assets outlive the world whose components point
  // into them.
  std::unique_ptr<content::GameAssets> assets = content::testing::TestAssets();
  engine::World world;
  engine::HeadlessRuntime runtime{world};
  std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("lit");
  ContainerController* mould = nullptr;
  OscarController* statuette = nullptr;
};

void ExpectNear(const engine::Color& actual, const engine::Color& expected, float tolerance) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

TEST_F(StatuetteTest, TheRunsColoursMixTheRecipeMetalsByTheirShareOfTheBasket) {
  PutInBasket("CopperPan", 1);  // 2.5 kg
  PutInBasket("GoldCoin", 5);   // 2.5 kg
  // One pan of 2.5 kg and five coins of 0.5 kg balance out, so each metal has half of the basket.
  const engine::Color mix = assets->metalColorsContainer.GetColor();
  ExpectNear(mix, MetalColour(MetalType::Copper) * 0.5f + MetalColour(MetalType::Gold) * 0.5f, 1e-5f);

  SetLevel({{MetalType::Copper, 100.0f}});  // the gold in the basket is outside the recipe: it adds nothing
  // The gold still counts in the basket's total, so copper keeps a weight of 0.5 although it is
  // the whole recipe.
  ExpectNear(assets->metalColorsContainer.GetColor(), MetalColour(MetalType::Copper) * 0.5f, 1e-5f);

  assets->currentPlayerScore.itemControllers.clear();
  EXPECT_EQ(assets->metalColorsContainer.GetColor(), engine::Color::Clear()) << "an empty basket";
}

TEST_F(StatuetteTest, TheBreakGivesTheMaterialATwoByTwoTextureOfTheMixAndShowsTheSparkle) {
  PutInBasket("CopperPan", 1);
  PutInBasket("GoldCoin", 5);
  mould->BrokeContainer();
  const std::shared_ptr<engine::Texture2D>& texture = material->mainTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_FALSE(texture->mipmaps());
  const engine::Color mix = assets->metalColorsContainer.GetColor();
  // Two by two pixels of four bytes make 16, and the bytes are looked at because they exist only
  // once the texture has been applied.
  ASSERT_EQ(texture->appliedBytes().size(), 16u) << "applied";
  for (int y = 0; y < 2; ++y) {
    // Storing a channel in 8 bits rounds it by at most half of 1/255, so the tolerance is that
    // plus a little for float error.
    for (int x = 0; x < 2; ++x) ExpectNear(texture->GetPixel(x, y), mix, 0.5f / 255.0f + 1e-6f);
  }
  EXPECT_TRUE(statuette->oscarParticle->sceneObject().activeSelf());
  EXPECT_TRUE(statuette->oscarParticle->IsPlaying());
}

// The plane's offset is -_FullVisibleValue x the pour / 100, and -_FullVisibleValue (all shown) from
// the perfect zone's lower bound less 7 (here 75 - 7 = 68) upwards.
TEST_F(StatuetteTest, TheCutPlanesFourthComponentFollowsThePour) {
  struct Case {
    float poured;
    float fullVisible;
    float offset;
  };
  // Just below the bound, 67.9 gives -2 x 0.679 = -1.358, and at 68 the offset jumps to the full
  // -2. Larger pours stay there, even 130. The last case changes the full value to 3, so half a
  // pour gives -1.5.
  for (const Case& c :
       {Case{0.0f, 2.0f, 0.0f}, Case{50.0f, 2.0f, -1.0f}, Case{67.9f, 2.0f, -1.358f}, Case{68.0f, 2.0f, -2.0f},
        Case{90.0f, 2.0f, -2.0f}, Case{130.0f, 2.0f, -2.0f}, Case{50.0f, 3.0f, -1.5f}}) {
    assets->currentPlayerScore.ContainerPourPercentage = c.poured;
    statuette->_FullVisibleValue = c.fullVisible;
    // The prize is set up directly, without a break, so one statuette can run through the cases in
    // turn.
    statuette->InitPrize();
    const engine::Vec4 plane = material->GetVector(engine::Material::kCuttingPlane);
    // Only the fourth component depends on the pour, so the plane's direction must be the same in
    // every case.
    EXPECT_EQ(engine::Vec3(plane), engine::Vec3(-0.3f, 0.99f, -1.2f));
    EXPECT_NEAR(plane.w, c.offset, 1e-5f) << "poured " << c.poured;
    EXPECT_TRUE(material->cuttingPlane().enabled);
  }
}

}  // namespace
}  // namespace game
