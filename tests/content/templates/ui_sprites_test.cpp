// The interface's icons: each is a shape on a clear ground, and the two sound icons differ.
#include "content/templates/ui_sprites.h"

#include <gtest/gtest.h>

#include "engine/render/texture_2d.h"

namespace content {
namespace {

// Draws each icon by name and sorts its pixels by alpha into solid, clear and in-between, then
// asks for more than a tenth of the first two and at least one of the third.
TEST(UiSprites, EachIconIsAWhiteShapeWithSmoothEdgesOnAClearGround) {
  for (const char* name : {kStarSprite, kSoundOnSprite, kSoundOffSprite, kWeightSprite, kFlameSprite, kDiscSprite}) {
    const auto texture = BuildUiSprite(name);
    int opaque = 0;
    int clear = 0;
    int partial = 0;
    for (const engine::Color& pixel : texture->GetPixels()) {
      opaque += pixel.a > 0.99f ? 1 : 0;
      clear += pixel.a < 0.01f ? 1 : 0;
      partial += pixel.a >= 0.01f && pixel.a <= 0.99f ? 1 : 0;
    }
    const int pixels = texture->width() * texture->height();
    EXPECT_GT(opaque, pixels / 10) << name;
    EXPECT_GT(clear, pixels / 10) << name;
    EXPECT_GT(partial, 0) << name << " has hard edges";
    // The corner must be exactly zero, stricter than the 0.01 that counts as clear above.
    EXPECT_EQ(texture->GetPixel(0, 0).a, 0.0f) << name << " corner";
  }
  // The uploaded bytes are compared, so the two icons must differ in their pixels and not just in
  // name.
  EXPECT_NE(BuildUiSprite(kSoundOnSprite)->appliedBytes(), BuildUiSprite(kSoundOffSprite)->appliedBytes());
}

}  // namespace
}  // namespace content
