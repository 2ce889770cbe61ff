// The boxes the interface's kept picture holds: each quad's pixels in exactly one, few of them, and
// packed without overlap.
#include "engine/render/ui_layer_boxes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace engine {
namespace {

using Quads = std::vector<std::pair<Vec2, Vec2>>;

// A line of glyphs a pixel or two apart, a panel under the line's start, and a far-off icon.
const Quads kScreen = {
    {{20.0f, 100.0f}, {220.0f, 160.0f}},  // panel
    {{30.5f, 120.2f}, {41.5f, 136.7f}},   // glyphs, partly on the panel
    {{42.5f, 120.2f}, {50.0f, 136.7f}},   {{51.0f, 121.0f}, {60.5f, 140.0f}},
    {{210.0f, 118.0f}, {260.0f, 139.0f}}, {{400.0f, 400.0f}, {432.0f, 432.0f}},  // icon
};

TEST(CoveredBoxes, EveryQuadLiesInOneBoxAndNoTwoBoxesOverlap) {
  const std::vector<PixelBox> boxes = CoveredBoxes(kScreen, {540, 960});
  for (std::size_t a = 0; a < boxes.size(); ++a) {
    for (std::size_t b = a + 1; b < boxes.size(); ++b) EXPECT_FALSE(boxes[a].Overlaps(boxes[b])) << a << ", " << b;
  }
  for (const auto& [min, max] : kScreen) {
    const PixelBox pixels{glm::ivec2(glm::floor(min)), glm::ivec2(glm::ceil(max))};
    EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [&](const PixelBox& box) { return box.Contains(pixels); }), 1);
  }
  EXPECT_EQ(boxes.size(), 2u) << "the panel and its text together, the icon apart";
}

TEST(CoveredBoxes, PixelsOffTheScreenAreLeftOut) {
  const std::vector<PixelBox> boxes =
      CoveredBoxes({{{-30.0f, 50.0f}, {20.0f, 70.0f}}, {{600.0f, 10.0f}, {700.0f, 20.0f}}}, {540, 960});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], (PixelBox{{0, 50}, {20, 70}}));
}

// A pixel counts as filled when the quad covers its centre, as the rasterizer decides.
TEST(FilledWhole, AQuadFillsABoxWhenItCoversTheCentreOfEachOfItsPixels) {
  const PixelBox box{{10, 20}, {30, 40}};
  EXPECT_TRUE(FilledWhole(box, {{{10.0f, 20.0f}, {30.0f, 40.0f}}}));
  EXPECT_TRUE(FilledWhole(box, {{{0.0f, 0.0f}, {5.0f, 5.0f}}, {{10.4f, 19.0f}, {29.6f, 41.0f}}}));
  EXPECT_FALSE(FilledWhole(box, {{{10.5f, 20.0f}, {30.0f, 40.0f}}}));
  EXPECT_FALSE(FilledWhole(box, {{{10.0f, 20.0f}, {20.0f, 40.0f}}, {{20.0f, 20.0f}, {30.0f, 40.0f}}}))
      << "two quads that fill it together do not make it one opaque quad";
}

TEST(PackInRows, BoxesKeepTheirSizeAndDoNotOverlapInTheTexture) {
  const std::vector<PixelBox> boxes = {
      {{0, 0}, {300, 40}}, {{0, 100}, {200, 120}}, {{5, 5}, {250, 90}}, {{9, 9}, {19, 19}}};
  const PackedBoxes packed = PackInRows(boxes, 540);
  ASSERT_EQ(packed.at.size(), boxes.size());
  std::vector<PixelBox> placed;
  for (std::size_t index = 0; index < boxes.size(); ++index) {
    placed.push_back({packed.at[index], packed.at[index] + (boxes[index].max - boxes[index].min)});
    EXPECT_TRUE((PixelBox{{0, 0}, packed.size}).Contains(placed.back())) << index;
  }
  for (std::size_t a = 0; a < placed.size(); ++a) {
    for (std::size_t b = a + 1; b < placed.size(); ++b) EXPECT_FALSE(placed[a].Overlaps(placed[b])) << a << ", " << b;
  }
  EXPECT_LE(packed.size.x * packed.size.y, 540 * (85 + 40)) << "two rows, each as tall as its tallest box";
}

}  // namespace
}  // namespace engine
