// Tests of the statuette tint: metal colours mixed by each recipe metal's share of the basket.
#include <gtest/gtest.h>

#include <map>

#include "game/prize/metal_colors_container.h"

namespace game {
namespace {

// Checks the colour mix with a hand-made colour list, so the expected values can be worked out on
// paper. Each test passes a recipe and a function giving a metal's percentage of the basket. The
// recipe decides which metals take part, and the basket decides how much each one weighs. The
// fallback's alpha of 0.5 differs from the metals' 1, which makes its part in a mix visible in the
// alpha too.
constexpr engine::Color kCopper{0.8f, 0.4f, 0.2f, 1.0f};
constexpr engine::Color kZinc{0.6f, 0.7f, 0.8f, 1.0f};
constexpr engine::Color kFallback{0.5f, 0.5f, 0.5f, 0.5f};

MetalColorsContainer Colors() {
  MetalColorsContainer colors;
  // Copper is listed twice, and the blue second entry must not be used, because the first match
  // wins.
  colors.fusionColors = {{MetalType::Copper, kCopper}, {MetalType::Zinc, kZinc}, {MetalType::Copper, {0, 0, 1, 1}}};
  colors.defaultColor = kFallback;
  return colors;
}

MetalRatio Recipe(std::vector<OneMetalRatio> lines) {
  MetalRatio recipe;
  recipe.metalRatios = std::move(lines);
  return recipe;
}

MetalColorsContainer::BasketShare Basket(std::map<MetalType, float> shares) {
  // The map is captured by value, since the parameter is gone by the time the mix calls the
  // function. A metal that is not listed has a share of 0.
  return [shares](MetalType metal) {
    const auto found = shares.find(metal);
    return found == shares.end() ? 0.0f : found->second;
  };
}

void ExpectColor(const engine::Color& actual, const engine::Color& expected) {
  EXPECT_FLOAT_EQ(actual.r, expected.r);
  EXPECT_FLOAT_EQ(actual.g, expected.g);
  EXPECT_FLOAT_EQ(actual.b, expected.b);
  EXPECT_FLOAT_EQ(actual.a, expected.a);
}

TEST(MetalColorsContainer, SingleMetalBasketGivesExactlyThatMetalsFirstColour) {
  const engine::Color mix =
      Colors().GetColor(Recipe({{MetalType::Copper, 100.0f}}), Basket({{MetalType::Copper, 100.0f}}));
  EXPECT_EQ(mix, kCopper);
}

TEST(MetalColorsContainer, BasketSharesNotRecipeSharesWeightTheMix) {
  const engine::Color mix = Colors().GetColor(Recipe({{MetalType::Zinc, 40.0f}, {MetalType::Copper, 60.0f}}),
                                              Basket({{MetalType::Zinc, 45.0f}, {MetalType::Copper, 55.0f}}));
  // Red shows which shares were used: 0.6 x 0.45 + 0.8 x 0.55 = 0.71, while the recipe's 40 and 60
  // would give 0.72.
  ExpectColor(mix, kZinc * 0.45f + kCopper * 0.55f);
}

TEST(MetalColorsContainer, MetalWithoutColourUsesTheDefaultAndAbsentMetalsAddNothing) {
  const MetalColorsContainer colors = Colors();
  const MetalRatio recipe = Recipe({{MetalType::Gold, 50.0f}, {MetalType::Copper, 30.0f}, {MetalType::Zinc, 20.0f}});
  // Zinc is in the recipe but not in the basket; Silver is in the basket but not in the recipe.
  const engine::Color mix = colors.GetColor(
      recipe, Basket({{MetalType::Gold, 50.0f}, {MetalType::Copper, 30.0f}, {MetalType::Silver, 20.0f}}));
  // The weights add up to 0.8 and are not scaled up to 1, so the alpha ends at 0.5 x 0.5 + 1 x 0.3
  // = 0.55.
  ExpectColor(mix, kFallback * 0.5f + kCopper * 0.3f);
  EXPECT_EQ(colors.GetMetalColor(MetalType::Platinum), kFallback);
}

TEST(MetalColorsContainer, EmptyBasketOrRecipeGivesTransparentBlack) {
  const MetalColorsContainer colors = Colors();
  EXPECT_EQ(colors.GetColor(Recipe({{MetalType::Copper, 100.0f}}), Basket({})), engine::Color::Clear());
  EXPECT_EQ(colors.GetColor(Recipe({}), Basket({{MetalType::Copper, 100.0f}})), engine::Color::Clear());
}

}  // namespace
}  // namespace game
