// Where the shadows of boxes can fall on screen: over the floor under the light, not beyond.
#include "engine/render/shadow_footprint.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Checks ShadowFootprints by projecting known world points into a 200 x 300 pixel target and
// asking whether the returned boxes hold them. The tests share one camera, and their expected
// floor points follow from the light's direction. Tests of a footprint's reach ask for a single
// box, while the merging test calls ShadowFootprints directly to count boxes.
const glm::ivec2 kSize{200, 300};

// From above and in front of a floor of 10 x 10 m at y = 0, looking at its centre.
Mat4 LookingDownAtTheFloor() {
  // The aspect ratio repeats kSize, so the two must change together.
  return glm::perspective(glm::radians(60.0f), 200.0f / 300.0f, 0.1f, 50.0f) *
         glm::lookAt(Vec3(0.0f, 6.0f, -6.0f), Vec3(0.0f), Vec3(0.0f, 1.0f, 0.0f));
}

// Dividing by w gives -1 to 1, which is scaled to 0 to 1 and then to pixels, so the view's middle
// lands on (100, 150). The box's min edges are inside, its max edges outside. The point must lie
// in front of the eye, where w is positive.
bool Inside(const PixelBox& box, const Mat4& viewProjection, const Vec3& world) {
  const Vec4 clip = viewProjection * Vec4(world, 1.0f);
  const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * Vec2(kSize);
  return pixel.x >= box.min.x && pixel.x < box.max.x && pixel.y >= box.min.y && pixel.y < box.max.y;
}

// All of the casters' footprints in one box.
PixelBox ShadowFootprint(const std::vector<Bounds>& casters, const Vec3& lightDirection, const Bounds& scene,
                         float grow, const Mat4& viewProjection, const glm::ivec2& size) {
  const std::vector<PixelBox> boxes = ShadowFootprints(casters, lightDirection, scene, grow, viewProjection, size, 1);
  return boxes.empty() ? PixelBox{} : boxes.front();
}

TEST(ShadowFootprint, CoversTheBoxAndWhereItsShadowLandsAlongTheLightAndNoMore) {
  const Bounds scene{{-5.0f, 0.0f, -5.0f}, {5.0f, 3.0f, 5.0f}};
  const Bounds block{{-0.5f, 1.5f, -0.5f}, {0.5f, 2.5f, 0.5f}};
  const Mat4 view = LookingDownAtTheFloor();
  struct Case {
    const char* name;
    Vec3 light;
    Vec3 shadow;  // where the light through the block's centre meets the floor
    Vec3 away;    // floor the shadow cannot reach
  };
  // The block's centre is 2 m up, so light along {1, -1, 0} carries it 2 m along x by the time it
  // meets y = 0.
  const Case cases[] = {{"light from straight above", {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}},
                        {"light from the left", {1.0f, -1.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {-2.0f, 0.0f, 0.0f}},
                        {"light from behind", {0.0f, -1.0f, -1.0f}, {0.0f, 0.0f, -2.0f}, {3.0f, 0.0f, -2.0f}}};
  for (const Case& test : cases) {
    const PixelBox box = ShadowFootprint({block}, test.light, scene, 0.05f, view, kSize);
    EXPECT_TRUE(Inside(box, view, test.shadow)) << test.name;
    EXPECT_TRUE(Inside(box, view, block.center())) << test.name;
    EXPECT_FALSE(Inside(box, view, test.away)) << test.name;
  }
  EXPECT_TRUE(ShadowFootprint({}, {0.0f, -1.0f, 0.0f}, scene, 0.05f, view, kSize).IsEmpty());
}

TEST(ShadowFootprint, CastersApartKeepBoxesOfTheirOwnAndOverlappingOnesShareOneUpToTheMost) {
  const Bounds scene{{-5.0f, 0.0f, -5.0f}, {5.0f, 3.0f, 5.0f}};
  const auto block = [](float x, float z) { return Bounds{{x - 0.3f, 1.0f, z - 0.3f}, {x + 0.3f, 1.6f, z + 0.3f}}; };
  const Vec3 down{0.0f, -1.0f, 0.0f};
  const Mat4 view = LookingDownAtTheFloor();
  struct Case {
    const char* name;
    std::vector<Bounds> casters;
    int most;
    std::size_t boxes;
  };
  // The overlapping blocks span x from -0.3 to 0.3 and from -0.1 to 0.5. In the last case three
  // separate blocks have only two boxes, so two must share.
  const Case cases[] = {
      {"apart", {block(-3.0f, 0.0f), block(3.0f, 0.0f)}, 4, 2},
      {"overlapping", {block(0.0f, 0.0f), block(0.2f, 0.0f)}, 4, 1},
      {"apart, more than the most", {block(-3.0f, 0.0f), block(0.0f, 0.0f), block(3.0f, 0.0f)}, 2, 2}};
  for (const Case& test : cases) {
    const std::vector<PixelBox> boxes = ShadowFootprints(test.casters, down, scene, 0.05f, view, kSize, test.most);
    EXPECT_EQ(boxes.size(), test.boxes) << test.name;
    for (const Bounds& caster : test.casters) {
      const auto holds = [&](const PixelBox& box) {
        // The light falls straight down, so the middle of the shadow is right under the caster's
        // centre.
        return Inside(box, view, Vec3(caster.center().x, 0.0f, caster.center().z));
      };
      EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), holds)) << test.name;
    }
  }
}

TEST(ShadowFootprint, ABoxReachingBehindTheEyeMayShadowTheWholeTarget) {
  const Bounds scene{{-5.0f, 0.0f, -10.0f}, {5.0f, 3.0f, 5.0f}};
  // The eye at (0, 6, -6) is inside this box, so some corners lie behind it and their projection
  // bounds nothing.
  const Bounds nearTheEye{{-0.5f, 5.5f, -8.0f}, {0.5f, 6.5f, -5.0f}};
  const PixelBox box = ShadowFootprint({nearTheEye}, {0.0f, -1.0f, 0.0f}, scene, 0.05f, LookingDownAtTheFloor(), kSize);
  EXPECT_EQ(box, (PixelBox{{0, 0}, kSize}));
}

}  // namespace
}  // namespace engine
