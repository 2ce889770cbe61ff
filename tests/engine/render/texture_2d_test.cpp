// Texture pixels: 8-bit storage and clipping, wrap on read, whole-image writes and Apply.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/texture_2d.h"

namespace engine {
namespace {

// Drives a texture that holds two images: the working pixels that SetPixel, SetPixels and GetPixel
// use, and the applied bytes, four per texel in red, green, blue, alpha order. Only Apply carries
// the first into the second, and it raises the version as it does so. Each test builds its own
// small texture and reads back through GetPixel, appliedBytes or the captured log.
TEST(Texture2D, PixelsRoundTripThroughEightBitsAndClipOutOfRangeChannels) {
  Texture2D texture(2, 2);
  texture.SetPixel(0, 0, Color(0.5f, 0.25f, 1.0f, 1.0f));
  texture.SetPixel(1, 1, Color(1.7f, -0.3f, 0.2f, 2.0f));
  const Color kept = texture.GetPixel(0, 0);
  // Half of 255 is 127.5, so the stored byte is off by half a step whichever way it rounds; the
  // tolerance is just above that.
  EXPECT_NEAR(kept.r, 0.5f, 0.51f / 255.0f);
  EXPECT_NEAR(kept.g, 0.25f, 0.51f / 255.0f);
  EXPECT_EQ(kept.b, 1.0f);
  EXPECT_EQ(texture.GetPixel(1, 1), Color(1.0f, 0.0f, 51.0f / 255.0f, 1.0f));
  EXPECT_EQ(texture.GetPixel(1, 0), Color::White());  // new textures are white
}

TEST(Texture2D, ReadsOutsideFollowTheWrapModeAndWritesOutsideAreIgnored) {
  Texture2D texture(3, 2);
  texture.SetPixel(0, 0, Color::Black());
  texture.SetPixel(2, 1, Color(1.0f, 0.0f, 0.0f));
  // If writes wrapped as reads do, this would land on (0, 0) and the next on (2, 0); the loop at
  // the end looks for such green texels.
  texture.SetPixel(3, 0, Color(0.0f, 1.0f, 0.0f));  // outside
  texture.SetPixel(-1, 0, Color(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(texture.GetPixel(3, 2), Color::Black());       // repeat
  EXPECT_EQ(texture.GetPixel(-1, -1), Color(1, 0, 0, 1));  // repeat backwards
  texture.SetWrapMode(WrapMode::Clamp);
  EXPECT_EQ(texture.GetPixel(10, 10), Color(1, 0, 0, 1));
  EXPECT_EQ(texture.GetPixel(-5, -5), Color::Black());
  for (const Color& c : texture.GetPixels()) EXPECT_NE(c, Color(0, 1, 0, 1));
}

TEST(Texture2D, ApplyPublishesThePixelsForUploadAndBumpsTheVersion) {
  Texture2D texture(2, 2);
  const auto created = texture.version();
  const Color tint(1.0f, 0.5f, 0.0f, 1.0f);
  texture.SetPixels({tint, tint, tint, tint});
  EXPECT_EQ(texture.version(), created);
  EXPECT_EQ(texture.appliedBytes()[0], 255);
  EXPECT_EQ(texture.appliedBytes()[2], 255);  // still white until applied
  texture.Apply();
  EXPECT_GT(texture.version(), created);
  ASSERT_EQ(texture.appliedBytes().size(), 16u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(texture.appliedBytes()[i * 4 + 0], 255);
    // 0.5 * 255 = 127.5 is stored rounded up.
    EXPECT_EQ(texture.appliedBytes()[i * 4 + 1], 128);
    EXPECT_EQ(texture.appliedBytes()[i * 4 + 2], 0);
    EXPECT_EQ(texture.appliedBytes()[i * 4 + 3], 255);
  }
}

TEST(Texture2D, WritesAfterApplyAndWritesToACopyLeaveEveryOtherImageAlone) {
  Texture2D texture(2, 1);
  texture.SetPixel(0, 0, Color::Black());
  texture.Apply();
  const Texture2D copy = texture;
  texture.SetPixel(1, 0, Color::Black());
  // Byte 4 is the red of the second texel, (1, 0).
  EXPECT_EQ(texture.appliedBytes()[4], 255);  // the write waits for the next Apply
  EXPECT_EQ(copy.GetPixel(1, 0), Color::White());
  EXPECT_EQ(copy.appliedBytes()[4], 255);
  texture.Apply();
  EXPECT_EQ(texture.appliedBytes()[4], 0);
  EXPECT_EQ(copy.appliedBytes()[4], 255);
  EXPECT_EQ(copy.GetPixel(0, 0), Color::Black());
}

TEST(Texture2D, WrongSizedWritesAndSizesAreRefusedWithAWarning) {
  LogCapture log;
  // The console switch is global, so it is turned back on before the ASSERT below, which could
  // leave the test early.
  Log::SetConsoleEnabled(false);
  Texture2D texture(2, 2);
  texture.SetPixels({Color::Black()});
  EXPECT_EQ(texture.GetPixel(0, 0), Color::White());
  Texture2D empty(0, -3);
  EXPECT_EQ(empty.width(), 1);
  EXPECT_EQ(empty.height(), 1);
  Log::SetConsoleEnabled(true);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_NE(log.Lines()[0].find("1 colours for a 2 x 2 texture"), std::string::npos);
  EXPECT_NE(log.Lines()[1].find("0 x -3"), std::string::npos);
}

}  // namespace
}  // namespace engine
