// Melting effects: the item's model shrinks and glows to exact targets over one second, then stops.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/items/item_controller.h"
#include "game/items/items_scaler.h"
#include "game/items/melting_item.h"
#include "item_fixture.h"

namespace game {
namespace {

// Starts melts on single items or through the score, then reads the model's scale and glow after a
// known number of 0.02 s steps. The model is a child object reached through ItemsScaler, so both
// helpers look there and not at the item's root. A melt of p percent sets red to p / 100 at once,
// while the scale glides to the original times 1 - p / 300.
class MeltingEffects : public ItemWorld {
 protected:
  engine::SceneObject& Model(ItemController& item) { return *item.GetComponent<ItemsScaler>()->childTransform; }
  engine::Color Glow(ItemController& item) {
    return Model(item).GetComponent<engine::MeshRenderer>()->material().GetColor(engine::Material::kEmissionColor);
  }
};

TEST_F(MeltingEffects, AFullMeltGlowsRedAndShrinksToTwoThirdsInExactlyOneSecond) {
  ItemController& item = Item();
  // The scale must be set before the off and on switch below, or the scaler would go on using the
  // earlier one as its original.
  Model(item).transform().SetLocalScale({3.0f, 3.0f, 3.0f});
  item.sceneObject().SetActive(false);
  item.sceneObject().SetActive(true);  // the scaler captures its original scale on enabling

  const int runningBefore = world.scheduler().RunningCount();
  item.ItemMeltEffect(100.0f);
  EXPECT_EQ(Glow(item), engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
  // After 48 steps, 0.96 s, the glide must still be short of its end scale of about 2.
  Step(48);
  EXPECT_GT(Model(item).transform().localScale().x, 2.0f);
  Step(2);  // 50 steps of 0.02 s
  // The comparison below is exact, so the target is computed in floats rather than written as 2.
  const engine::Vec3 twoThirds = engine::Vec3(3.0f) * (1.0f - 1.0f / 3.0f);
  EXPECT_EQ(Model(item).transform().localScale(), twoThirds);
  Step(5);
  EXPECT_EQ(Model(item).transform().localScale(), twoThirds);
  EXPECT_EQ(world.scheduler().RunningCount(), runningBefore);  // the glide has ended
}

TEST_F(MeltingEffects, NoMeltLeavesTheScaleAndGivesABlackGlow) {
  ItemController& item = Item();
  item.ItemMeltEffect(0.0f);
  Step(60);
  EXPECT_EQ(Glow(item), engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(Model(item).transform().localScale(), engine::Vec3(1.0f));
}

TEST_F(MeltingEffects, TheGlowGoesToTheRenderersOwnMaterialOnly) {
  ItemController& first = Item();
  ItemController& second = Item();
  // Both models start from one material, so a glow written to the shared one would also show on
  // the second item.
  auto shared = std::make_shared<engine::Material>();
  Model(first).GetComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
  Model(second).GetComponent<engine::MeshRenderer>()->SetSharedMaterial(shared);
  first.ItemMeltEffect(50.0f);
  EXPECT_EQ(Glow(first), engine::Color(0.5f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(shared->emissionColor(), engine::Color::Black());
  EXPECT_EQ(Glow(second), engine::Color::Black());
}

TEST_F(MeltingEffects, TheScoreMeltsEveryBasketItemInStepsThatEachLandOnTheirTarget) {
  // The box spans -1 to 1 on each axis. Pan and coin appear at the origin inside it and are
  // counted without a step, while the third item at x = 5 stays out.
  Basket({{-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}});
  ItemController& pan = Item();
  ItemController& coin = Item({MetalType::Gold, ItemType::Coin});
  ItemController& outside = Item(ItemWithMetal{}, ItemState::Default, {5.0f, 0.0f, 0.0f});
  ASSERT_EQ(score.itemControllers.size(), 2u);
  for (float melted : {10.0f, 20.0f, 30.0f}) {
    score.ItemsMeltingEffect(melted);
    Step(15);  // the melt steps every 0.3 s, so glides overlap
  }
  Step(50);
  // The target is 0.9 of the original scale. Shrinking from each previous target instead would
  // compound to about 0.81.
  const engine::Vec3 target = engine::Vec3(1.0f) * (1.0f - 0.3f / 3.0f);
  for (ItemController* item : {&pan, &coin}) {
    EXPECT_EQ(Model(*item).transform().localScale(), target);
    EXPECT_EQ(Glow(*item), engine::Color(0.3f, 0.0f, 0.0f, 1.0f));
  }
  EXPECT_EQ(Model(outside).transform().localScale(), engine::Vec3(1.0f));
}

}  // namespace
}  // namespace game
