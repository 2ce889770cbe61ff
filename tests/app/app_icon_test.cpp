// The window's icon: a gold ingot on an opaque rounded tile with see-through corners.
#include <gtest/gtest.h>

#include "app/app_icon.h"

namespace app {
namespace {

TEST(AppIcon, IsAGoldIngotOnARoundedTileAtEverySize) {
  for (const int size : {16, 64}) {
    const engine::RgbaImage icon = DrawAppIcon(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    ASSERT_EQ(icon.pixels.size(), static_cast<std::size_t>(size * size * 4));
    for (const auto& corner : {icon.At(0, 0), icon.At(size - 1, 0), icon.At(0, size - 1), icon.At(size - 1, size - 1)})
      EXPECT_LT(corner[3], 64) << size;
    // The ingot's front face, at the middle of its lower half: gold, brighter in red than in blue.
    const auto ingot = icon.At(size / 2, size * 37 / 100);
    EXPECT_EQ(ingot[3], 255) << size;
    EXPECT_GT(ingot[0], 150) << size;
    EXPECT_GT(ingot[1], ingot[2] + 40) << size;
    // The tile above the ingot is opaque and darker.
    const auto tile = icon.At(size / 2, size * 85 / 100);
    EXPECT_EQ(tile[3], 255) << size;
    EXPECT_LT(tile[1], ingot[1]) << size;
  }
}

}  // namespace
}  // namespace app
