// The page canvas's buffer size and pointer mapping: device pixel ratios, the flipped y axis, empty canvases.
#include "engine/app/canvas_geometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// At ratio 2.625, 411.5 by 731 comes to 1080.19 by 1918.88, which must round to 1080 by 1919;
// cutting off the fraction would give 1918. A ratio of 0 counts as 1, and a negative width gives 0
// pixels while the height still scales.
TEST(CanvasGeometry, BufferIsTheCssSizeTimesTheDevicePixelRatioRounded) {
  struct Case {
    Vec2 css;
    double ratio;
    glm::ivec2 pixels;
  };
  for (const Case& c :
       {Case{{390, 844}, 3.0, {1170, 2532}}, Case{{360, 640}, 1.5, {540, 960}},
        Case{{411.5f, 731}, 2.625, {1080, 1919}}, Case{{540, 960}, 0.0, {540, 960}}, Case{{-5, 100}, 2.0, {0, 200}}}) {
    const CanvasGeometry geometry = CanvasGeometry::ForPage(c.css, c.ratio);
    EXPECT_EQ(geometry.pixels, c.pixels) << c.css.x << "x" << c.css.y << " at " << c.ratio;
  }
}

TEST(CanvasGeometry, PointerPositionsAreBufferPixelsFromTheBottomLeft) {
  const CanvasGeometry geometry = CanvasGeometry::ForPage({360, 640}, 3.0);
  EXPECT_EQ(geometry.ToScreen({0, 0}), Vec2(0, 1920));
  EXPECT_EQ(geometry.ToScreen({360, 640}), Vec2(1080, 0));
  // The buffer is 1080 by 1920, so x is 100 * 3 = 300 and y is 1920 - 40 * 3 = 1800.
  EXPECT_EQ(geometry.ToScreen({100, 40}), Vec2(300, 1800));
}

TEST(CanvasGeometry, AnEmptyCanvasMapsEveryPointToTheOrigin) {
  const CanvasGeometry hidden = CanvasGeometry::ForPage({0, 0}, 2.0);
  EXPECT_TRUE(hidden.IsEmpty());
  EXPECT_EQ(hidden.ToScreen({10, 10}), Vec2(0, 0));
}

}  // namespace
}  // namespace engine
