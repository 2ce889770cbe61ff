// The recipe and balance bars' segments and the rating panel's stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_clock.h"
#include "engine/ui/screen_rect.h"
#include "game/ui/star_image_controller.h"
#include "ui_fixture.h"

namespace game::testing {
namespace {

// Drives the metal bars and the rating panel through the interface's own calls and reads back what
// is shown. Bars are checked by their active segments, after a level start or a basket change;
// stars by colour and size, as fixed steps pass. Basket contents and star count live in the score
// object, so the tests change them there and not in the panels.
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
    // A star counts as lit by its colour alone, so one still growing is already included.
    for (const auto& star : rating->starsControllers) lit += star->starImage->color == star->activeColor ? 1 : 0;
    return lit;
  }
};

TEST_F(PanelsTest, TheRecipeBarShowsOneSegmentPerRecipeMetalSizedByItsShare) {
  ui->StartLevel();
  EXPECT_EQ(Shown(metalBars->recipeBarImagesList), (std::vector<std::string>{"Gold 0.40", "Zinc 0.60"}));
  // Going from two metals to one checks that the Gold segment of the previous level is hidden.
  SetRecipe({{MetalType::Zinc, 100.0f}});
  ui->StartLevel();
  EXPECT_EQ(Shown(metalBars->recipeBarImagesList), std::vector<std::string>{"Zinc 1.00"});
  EXPECT_TRUE(Shown(metalBars->balanceBarImagesList).empty());
}

TEST(GameUIControllerText, ASegmentSaysAsMuchAsItsWidthHasRoomFor) {
  const struct {
    float share;
    // Both limits are inclusive: from 22 the name and the percentage fit, from 9 only the
    // percentage, and below that the segment stays blank.
    const char* text;
  } cases[] = {{100.0f, "Copper\n100%"}, {22.0f, "Copper\n22%"}, {21.9f, "22%"}, {9.0f, "9%"}, {8.9f, ""}, {0.0f, ""}};
  for (const auto& c : cases) EXPECT_EQ(GameUIController::ShareText(MetalType::Copper, c.share), c.text) << c.share;
  EXPECT_EQ(GameUIController::ShareText(MetalType::Titanium, 66.6f), "Titanium\n67%");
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
  for (const auto& segment : metalBars->balanceBarImagesList) {
    if (segment->metalType == MetalType::Zinc) {
      // The label rounds where the width above is cut: a share of 0.5454 gives 55% here.
      EXPECT_EQ(segment->label->text, "Zinc\n55%");
    }
  }
  // The zinc pan leaves: its segment goes rather than keep its last width.
  score.RemoveFromBasket(pan);
  EXPECT_EQ(Shown(metalBars->balanceBarImagesList), std::vector<std::string>{"Gold 1.00"});
  ui->StartLevel();
  EXPECT_TRUE(Shown(metalBars->balanceBarImagesList).empty());
}

TEST_F(PanelsTest, TheRatingPanelLightsTheEarnedStarsOneAfterAnotherEachTimeItIsShown) {
  // Rounded, because the float division may land just under the whole number of steps and a plain
  // cast would lose one.
  const int interval = static_cast<int>(std::lround(rating->starInterval / engine::Time::fixedDeltaTime));
  for (int stars : {0, 1, 3}) {
    score.StarsCount = stars;
    ui->OscarView();
    EXPECT_TRUE(rating->starObject->activeSelf());
    for (int lit = 0; lit <= 3; ++lit) {
      // Checked before each wait: with one star earned the counts run 0, 1, 1, 1, so the first
      // star needs a full interval and extra time lights no more.
      EXPECT_EQ(LitStars(), std::min(lit, stars)) << stars << " stars, after " << lit << " intervals";
      Step(interval);
    }
    ui->EndGame();
    EXPECT_EQ(LitStars(), 0);
  }
  score.StarsCount = 2;
  ui->OscarView();
  Step(interval);
  // Hidden with one of two stars lit, so a sequence that merely carried on would show up as a lit
  // star.
  rating->sceneObject().SetActive(false);
  rating->sceneObject().SetActive(true);
  EXPECT_EQ(LitStars(), 0) << "shown again, it starts over";
  Step(2 * interval);
  EXPECT_EQ(LitStars(), 2);
}

TEST_F(PanelsTest, ALitStarPopsAndSettlesAtItsSizeAndAHiddenOneIsBackAtRest) {
  score.StarsCount = 1;
  ui->OscarView();
  StarImageController& star = *rating->starsControllers[0];
  auto& rect = *star.starImage->GetComponent<engine::ScreenRect>();
  // Taken before the star lights up, while the size is still untouched by the pop.
  const engine::Vec2 rest = rect.sizeDelta;
  // One interval lights the star, and the extra step lets it grow visibly.
  Step(static_cast<int>(std::lround(rating->starInterval / engine::Time::fixedDeltaTime)) + 1);
  EXPECT_GT(rect.sizeDelta.x, rest.x);
  Step(static_cast<int>(std::lround(star.popSeconds / engine::Time::fixedDeltaTime)));
  EXPECT_EQ(rect.sizeDelta, rest);
  // Starts another pop so that the panel closes in the middle of it; the star must not keep its
  // enlarged size.
  star.SetImage(true);
  Step(2);
  ui->EndGame();
  EXPECT_EQ(rect.sizeDelta, rest);
}

}  // namespace
}  // namespace game::testing
