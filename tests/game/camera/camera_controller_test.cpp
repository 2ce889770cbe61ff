// The camera's glide between the viewpoints of a level.
#include <gtest/gtest.h>

#include "engine/app/headless_runtime.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "game/camera/camera_controller.h"
#include "game/camera/camera_positions.h"
#include "game/shared/all_time_object_reference.h"
#include "game/shared/current_single_scripts_container.h"

namespace game {
namespace {

// Runs a camera controller and a viewpoint list in a headless world, stepping time by hand. Both
// components register in shared reference assets, through which the controller can reach the list.
// A test adds viewpoints, asks for a state and steps the runtime while the glide moves the
// camera's transform, then compares poses at known step counts.
struct CameraFixture : ::testing::Test {
  engine::World world;
  engine::HeadlessRuntime runtime{world};
  AllTimeObjectReference allTime;
  CurrentSingleScriptsContainer singles;
  CameraController* controller = nullptr;
  CameraPositions* positions = nullptr;

  CameraFixture() {
    controller = world
                     .Instantiate([this](engine::SceneObject& root) {
                       // The references must be set inside the callback: registration happens
                       // during Instantiate, before any step runs, and it writes through these
                       // pointers.
                       auto& added = root.AddComponent<CameraController>();
                       added.allTimeObjectReference = &allTime;
                       added.currentSingleScriptsContainer = &singles;
                     })
                     .GetComponent<CameraController>();
    positions = world
                    .Instantiate([this](engine::SceneObject& root) {
                      root.AddComponent<CameraPositions>().currentSingleScriptsContainer = &singles;
                    })
                    .GetComponent<CameraPositions>();
  }

  engine::SceneObject& AddViewpoint(CameraPositionState state, engine::Vec3 position, engine::Vec3 euler) {
    engine::SceneObject& marker = world.CreateObject("viewpoint");
    marker.transform().SetPosition(position);
    marker.transform().SetEulerAngles(euler);
    // Viewpoints keep the order of the calls, which decides the match when two share a state.
    positions->cameraPositions.push_back({state, engine::Ref<engine::SceneObject>(marker)});
    return marker;
  }
};

TEST_F(CameraFixture, RegistersItselfAndItsViewpoints) {
  EXPECT_EQ(allTime.CameraController.Get(), controller);
  EXPECT_EQ(singles.CameraPositions.Get(), positions);
}

TEST_F(CameraFixture, GlideWritesFiftyPosesEndingExactlyOnTheViewpoint) {
  engine::SceneObject& marker = AddViewpoint(CameraPositionState::Melt, {4, 2, -6}, {30, 90, 0});
  controller->ChangeCameraState(CameraPositionState::Melt);
  // The glide covers x from 0 to 4 in 50 shares, so the first pose is at 4 / 50 = 0.08, before any
  // step has run.
  EXPECT_NEAR(controller->transform().position().x, 0.08f, 1e-5f) << "the first share is taken at once";
  runtime.Steps(24);
  // 24 steps after the immediate share make 25 poses: 25 * 0.08 = 2.
  EXPECT_NEAR(controller->transform().position().x, 2.0f, 1e-4f);
  runtime.Steps(25);
  // This is the 50th pose. It is compared exactly, so the last pose must not carry the rounding
  // error of summed shares.
  EXPECT_EQ(controller->transform().position(), marker.transform().position());
  EXPECT_EQ(controller->transform().rotation(), marker.transform().rotation());
  // The coroutine needs one more step after its last pose to finish and leave the scheduler.
  runtime.Step();
  EXPECT_EQ(world.scheduler().RunningCount(), 0);
}

TEST_F(CameraFixture, FirstViewpointOfAKindCountsAndItsPoseIsReadAtTheStart) {
  engine::SceneObject& first = AddViewpoint(CameraPositionState::Opening, {1, 0, 0}, {0, 0, 0});
  AddViewpoint(CameraPositionState::Opening, {9, 9, 9}, {0, 0, 0});
  controller->ChangeCameraState(CameraPositionState::Opening);
  // Moving the marker after the glide began must not bend it: the target stays at x = 1, not -5.
  first.transform().SetPosition({-5, 0, 0});
  runtime.RunFor(1.0);
  EXPECT_EQ(controller->transform().position(), engine::Vec3(1, 0, 0));
}

TEST_F(CameraFixture, MissingViewpointLeavesTheCameraWhereItIsAndTracesTheState) {
  engine::TraceCapture trace;
  controller->transform().SetPosition({3, 3, 3});
  controller->ChangeCameraState(CameraPositionState::OscarView);
  runtime.RunFor(1.0);
  // The state is stored even when no viewpoint matches it; only the movement is left out.
  EXPECT_EQ(controller->cameraPositionState(), CameraPositionState::OscarView);
  EXPECT_EQ(controller->transform().position(), engine::Vec3(3, 3, 3));
  ASSERT_EQ(trace.OfKind("camera").size(), 1u);
  EXPECT_EQ(trace.OfKind("camera")[0].fields["state"], "OscarView");
}

}  // namespace
}  // namespace game
