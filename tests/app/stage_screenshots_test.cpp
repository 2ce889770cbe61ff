// StageScreenshots on an offscreen window: which frame each stage's picture is taken from, and its name.
#include "app/stage_screenshots.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "engine/core/trace.h"
#include "engine/render/gl_test_window.h"

namespace app {
namespace {

struct StageScreenshotsTest : engine::testing::GlWindowFixture {
  // The process id keeps test processes running side by side out of each other's folders.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("scrapcast_stage_shots_" + std::to_string(getpid()));
  std::unique_ptr<StageScreenshots> shots;

  void SetUp() override {
    GlWindowFixture::SetUp();
    // Pictures left by an earlier process with the same id would make Written() true too soon.
    std::filesystem::remove_all(folder);
    std::string error;
    // Neither level of this path exists yet, so Open has to make the parent folders too.
    shots = StageScreenshots::Open((folder / "made" / "on demand").string(), error);
    ASSERT_TRUE(shots) << error;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Stages reach StageScreenshots through the trace, not by a direct call, so shots must be open
  // before this runs.
  static void BeginStage(int level, const char* stage) {
    engine::Trace::Emit("stage", {{"level", level}, {"stage", stage}});
  }
  void DrawFrameAtStep(std::int64_t step) {
    world.RunFrame(engine::kFixedStepMicros);
    shots->AfterFrame(render, step);
  }
  bool Written(const char* name) const { return std::filesystem::exists(folder / "made" / "on demand" / name); }
};

TEST_F(StageScreenshotsTest, AStageIsTakenOnceItsViewpointHasSettled) {
  BeginStage(1, "collecting");
  DrawFrameAtStep(10);
  // Settling counts from step 10, the first frame after the stage began; this frame is one step
  // short.
  DrawFrameAtStep(10 + StageScreenshots::kSettleSteps - 1);
  EXPECT_FALSE(Written("level001_01_collecting.png"));
  DrawFrameAtStep(10 + StageScreenshots::kSettleSteps);
  EXPECT_TRUE(Written("level001_01_collecting.png"));
  EXPECT_EQ(shots->written(), 1);
}

TEST_F(StageScreenshotsTest, AShortStageIsTakenWhenTheNextBeginsAndTheLastWhenTheRunEnds) {
  BeginStage(2, "opening");
  DrawFrameAtStep(1);
  BeginStage(2, "breaking");
  DrawFrameAtStep(2);
  // Two steps are too few to settle, so it is the start of "breaking" that brings out this
  // picture. The 01 and 02 in the names number the stages within the level.
  EXPECT_TRUE(Written("level002_01_opening.png"));
  EXPECT_FALSE(Written("level002_02_breaking.png"));
  shots->Finish(render);
  EXPECT_TRUE(Written("level002_02_breaking.png"));
  EXPECT_TRUE(shots->ok());
}

TEST(StageScreenshots, AFolderThatCannotBeMadeIsRefusedWithItsName) {
  std::string error;
  // /etc/hostname is a file, so no folder can be made beneath it.
  EXPECT_FALSE(StageScreenshots::Open("/etc/hostname/shots", error));
  EXPECT_NE(error.find("cannot make the screenshot folder /etc/hostname/shots"), std::string::npos) << error;
}

}  // namespace
}  // namespace app
