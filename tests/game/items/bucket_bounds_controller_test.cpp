// The basket's box: spanned by its markers when enabled, and registered for the items.
#include "game/items/bucket_bounds_controller.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "item_fixture.h"

namespace game {
namespace {

using BucketBounds = ItemWorld;

// Checks that the basket computes its box from the marker positions on enabling, keeps it until
// the next enabling and registers itself in the shared container; here the largest corner mixes x
// from one marker with y and z from another.
TEST_F(BucketBounds, TheBoxIsTheSmallestOneAroundEveryMarker) {
  BucketBoundsController& basket = Basket({{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 1.0f}});
  EXPECT_EQ(basket.bounds.min, engine::Vec3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(basket.bounds.max, engine::Vec3(2.0f, 3.0f, 1.0f));
  EXPECT_EQ(singles.BucketBoundsController.Get(), &basket);
}

TEST_F(BucketBounds, OneMarkerMakesABoxOfSizeZeroHoldingOnlyItsPoint) {
  BucketBoundsController& basket = Basket({{1.0f, 2.0f, 3.0f}});
  EXPECT_EQ(basket.bounds.size(), engine::Vec3(0.0f));
  EXPECT_TRUE(basket.IsInsideBounds({1.0f, 2.0f, 3.0f}));
  EXPECT_FALSE(basket.IsInsideBounds({1.0f, 2.0f, 3.001f}));
}

TEST_F(BucketBounds, MarkersMovedLaterChangeTheBoxOnlyAtTheNextEnabling) {
  BucketBoundsController& basket = Basket({{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}});
  // Only x grows, from 1 to 4, so the point at x = 3 lies outside the old box and inside the new
  // one.
  basket.transforms[1]->transform().SetPosition({4.0f, 1.0f, 1.0f});
  EXPECT_FALSE(basket.IsInsideBounds({3.0f, 0.5f, 0.5f}));
  basket.sceneObject().SetActive(false);
  basket.sceneObject().SetActive(true);
  EXPECT_TRUE(basket.IsInsideBounds({3.0f, 0.5f, 0.5f}));
}

TEST_F(BucketBounds, ABasketWithoutMarkersHoldsNothingAndSaysWhatIsMissing) {
  engine::LogCapture log;
  BucketBoundsController& basket = Basket({});
  EXPECT_FALSE(basket.IsInsideBounds({0.0f, 0.0f, 0.0f}));
  // One line covers both the enabling and the query, so asking an empty basket adds no message.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("no marker"), std::string::npos);
}

}  // namespace
}  // namespace game
