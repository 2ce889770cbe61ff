// VibrationController: calls reach the installed vibrator once each, with their trace.
#include "game/audio/vibration_controller.h"

#include <gtest/gtest.h>

#include "engine/core/trace.h"
#include "platform/recording_vibrator.h"

namespace game {
namespace {

class VibrationControllerTest : public ::testing::Test {
 protected:
  VibrationControllerTest() { VibrationController::SetVibrator(&device); }
  ~VibrationControllerTest() override { VibrationController::SetVibrator(nullptr); }
  platform::RecordingVibrator device;
};

TEST_F(VibrationControllerTest, ABuzzMakesExactlyOneDeviceCallAndOneTraceEvent) {
  engine::TraceCapture trace;
  VibrationController::Vibrate(30);
  ASSERT_EQ(device.calls().size(), 1u);
  EXPECT_EQ(device.calls()[0].kind, platform::RecordingVibrator::CallKind::Duration);
  EXPECT_EQ(device.calls()[0].milliseconds, 30);
  const auto events = trace.OfKind("vibrate");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].fields.dump(), R"({"ms":30})");
}

TEST_F(VibrationControllerTest, PatternsCancelAndThePlainBuzzReachTheDevice) {
  engine::TraceCapture trace;
  VibrationController::Vibrate({0, 100, 50, 200}, -1);
  VibrationController::Cancel();
  VibrationController::Vibrate();
  ASSERT_EQ(device.calls().size(), 3u);
  EXPECT_EQ(device.calls()[0].pattern, (std::vector<std::int64_t>{0, 100, 50, 200}));
  EXPECT_EQ(device.calls()[0].repeat, -1);
  EXPECT_EQ(device.calls()[1].kind, platform::RecordingVibrator::CallKind::Cancel);
  EXPECT_EQ(device.calls()[2].milliseconds, VibrationController::kDefaultMilliseconds);
  EXPECT_TRUE(VibrationController::HasVibrator());
  const auto events = trace.OfKind("vibrate");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].fields.dump(), R"({"ms":300})");  // buzzing time of one pass
}

TEST(VibrationControllerWithoutDevice, DoesNothing) {
  VibrationController::SetVibrator(nullptr);
  EXPECT_FALSE(VibrationController::HasVibrator());
  VibrationController::Vibrate(30);
  VibrationController::Cancel();
}

}  // namespace
}  // namespace game
