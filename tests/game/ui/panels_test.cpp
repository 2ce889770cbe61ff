// The recipe and balance bars' segments and the rating panel's stars.
#include <gtest/gtest.h>

#include "game/ui/star_image_controller.h"
#include "ui_fixture.h"

namespace game::testing {
namespace {

class PanelsTest : public UiWorld {
 protected:
  PanelsTest() { BuildUi(); }

  // "Gold 0.4" for each shown segment of the bar, in order.
  static std::vector<std::string> Shown(const std::vector<engine::Ref<BalanceBarImage>>& segments) {
    std::vector<std::string> shown;
    for (const auto& segment : segments) {
      if (!segment->sceneObject().activeSelf()) continue;
      shown.push_back(std::string(MetalTypeName(segment->metalType)) + " " +
                      std::to_string(segment->layoutElement->flexibleWidth).substr(0, 4));
    }
    return shown;
  }
  int LitStars() const {
    int lit = 0;
    for (const auto& star : rating->starsControllers) lit += star->starImage->color == star->activeColor ? 1 : 0;
    return lit;
  }
};

TEST_F(PanelsTest, TheRecipeBarShowsOneSegmentPerRecipeMetalSizedByItsShare) {
  ui->StartLevel();
  EXPECT_EQ(Shown(metalBars->recipeBarImagesList), (std::vector<std::string>{"Gold 0.40", "Zinc 0.60"}));
  SetRecipe({{MetalType::Zinc, 100.0f}});
  ui->StartLevel();
  EXPECT_EQ(Shown(metalBars->recipeBarImagesList), std::vector<std::string>{"Zinc 1.00"});
  EXPECT_TRUE(Shown(metalBars->balanceBarImagesList).empty());
}

TEST_F(PanelsTest, TheBalanceBarFollowsTheBasketsShares) {
  ui->StartLevel();
  ItemController& medal = Item(MetalType::Gold, ItemType::Medal);
  score.AddToBasket(medal);
  EXPECT_EQ(Shown(metalBars->balanceBarImagesList), std::vector<std::string>{"Gold 1.00"});
  ItemController& pan = Item(MetalType::Zinc, ItemType::Pan);
  score.AddToBasket(pan);
  score.AddToBasket(Item(MetalType::Gold, ItemType::Coin));
  EXPECT_EQ(Shown(metalBars->balanceBarImagesList), (std::vector<std::string>{"Gold 0.45", "Zinc 0.54"}));
  // The zinc pan leaves: its segment goes rather than keep its last width.
  score.RemoveFromBasket(pan);
  EXPECT_EQ(Shown(metalBars->balanceBarImagesList), std::vector<std::string>{"Gold 1.00"});
  ui->StartLevel();
  EXPECT_TRUE(Shown(metalBars->balanceBarImagesList).empty());
}

TEST_F(PanelsTest, TheRatingPanelLightsTheEarnedStarsEachTimeItIsShown) {
  for (int stars : {0, 1, 3}) {
    score.StarsCount = stars;
    ui->OscarView();
    EXPECT_TRUE(rating->starObject->activeSelf());
    EXPECT_EQ(LitStars(), stars) << stars << " stars";
    ui->EndGame();
    EXPECT_EQ(LitStars(), 0);
  }
  score.StarsCount = 2;
  ui->OscarView();
  rating->sceneObject().SetActive(false);
  rating->sceneObject().SetActive(true);
  EXPECT_EQ(LitStars(), 2);
}

}  // namespace
}  // namespace game::testing
