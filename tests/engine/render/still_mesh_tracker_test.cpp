// Which meshes count as still: unchanged for some frames, longer each time they moved again.
#include "engine/render/still_mesh_tracker.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"

namespace engine {
namespace {

// Feeds one box renderer to a StillMeshTracker frame by frame and counts the frames until it is
// reported still. Each observation is followed by EndFrame, so one call to Observe stands for one
// drawn frame. The waits run from kSettle up to 10 unchanged frames.
constexpr int kSettle = 3;

struct StillMeshTrackerTest : ::testing::Test {
  World world;
  MeshRenderer& renderer = world.CreateObject("box").AddComponent<MeshRenderer>();
  StillMeshTracker tracker{kSettle, 10};

  void SetUp() override {
    renderer.SetMesh(PrimitiveMeshes::Box());
    renderer.SetSharedMaterial(std::make_shared<Material>());
  }

  bool Observe() {
    const bool still = tracker.Observe(renderer, *renderer.drawnMaterial(), renderer.transform().localToWorldMatrix());
    tracker.EndFrame();
    return still;
  }

  // Frames until the renderer counts as still again.
  int FramesToSettle() {
    // The count includes the frame that first reports still: one frame to see the new state, then
    // the unchanged ones, so 3 gives 4.
    for (int frame = 1; frame < 100; ++frame) {
      if (Observe()) return frame;
    }
    return -1;
  }
};

TEST_F(StillMeshTrackerTest, AMeshIsStillOnceUnchangedForItsFramesAndAnyChangeMakesItMoveAgain) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // Shared by the changes and only ever raised, so each sets a value not used before.
  float x = 0.0f;
  const Case cases[] = {
      {"moved",
       [&] {
         renderer.transform().SetPosition({x += 1.0f, 0.0f, 0.0f});
       }},
      {"another colour", [&] { renderer.material().SetColor(Color(x += 0.1f, 0.0f, 0.0f)); }},
      {"a float set", [&] { renderer.material().SetFloat(Material::kGlossiness, x += 0.1f); }},
      {"another mesh", [&] { renderer.SetMesh(PrimitiveMeshes::Box()); }},
      {"its mesh reshaped",
       [&] {
         auto mesh = std::const_pointer_cast<Mesh>(renderer.mesh());
         // The same vertices go back into the same mesh, so comparing pointers or positions would
         // not reveal this change.
         mesh->SetVertices(std::vector<Vec3>(mesh->vertices()));
       }},
  };
  EXPECT_EQ(FramesToSettle(), kSettle + 1);
  for (const Case& test : cases) {
    test.change();
    EXPECT_FALSE(Observe()) << test.name;
    EXPECT_GT(FramesToSettle(), 0) << test.name;
  }
}

TEST_F(StillMeshTrackerTest, AMeshThatKeepsStoppingAndStartingWaitsLongerEachTimeUpToTheLongest) {
  float x = 0.0f;
  const auto move = [&] { renderer.transform().SetPosition({x += 1.0f, 0.0f, 0.0f}); };
  EXPECT_EQ(FramesToSettle(), kSettle + 1);
  move();
  EXPECT_EQ(FramesToSettle(), 2 * kSettle + 1);
  move();
  // Doubling again would make 12 unchanged frames, which the limit cuts to 10.
  EXPECT_EQ(FramesToSettle(), 10 + 1);
  move();
  EXPECT_EQ(FramesToSettle(), 10 + 1);
}

TEST_F(StillMeshTrackerTest, AMeshNotDrawnForAFrameStartsAgainAsMoving) {
  EXPECT_EQ(FramesToSettle(), kSettle + 1);
  // A frame ended without observing the renderer drops it, and its next wait is the first, short
  // one, not the doubled one.
  tracker.EndFrame();
  EXPECT_EQ(tracker.trackedCount(), 0);
  EXPECT_EQ(FramesToSettle(), kSettle + 1);
}

}  // namespace
}  // namespace engine
