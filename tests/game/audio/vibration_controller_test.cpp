// VibrationController: calls reach the live controller's vibrator once each, with their trace.
#include "game/audio/vibration_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "platform/recording_vibrator.h"

namespace game {
namespace {

// Calls the static VibrationController functions and checks what arrives at a recording device. A
// fresh world holds one controller wired to that device, and the static calls find it without
// being given an object. The tests then compare the device's call list, the trace events and the
// log lines. Two of them break the link, by ending the world or by adding a newer controller that
// has no vibrator, and expect no device call.
class VibrationControllerTest : public ::testing::Test {
 protected:
  VibrationControllerTest() {
    engine::Log::SetConsoleEnabled(false);
    world->CreateObject("VibrationController").AddComponent<VibrationController>().vibrator = &device;
  }
  // The console switch is static, so it is turned back on for whatever runs next in the same
  // process.
  ~VibrationControllerTest() override { engine::Log::SetConsoleEnabled(true); }

  engine::LogCapture log;
  engine::TraceCapture trace;
  platform::RecordingVibrator device;
  // Held by pointer so a test can end the world early. Declared after the device, it is destroyed
  // first, so the controller's vibrator pointer stays valid for the controller's whole life.
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
};

TEST_F(VibrationControllerTest, ABuzzMakesExactlyOneDeviceCallAndOneTraceEvent) {
  VibrationController::Vibrate(30);
  ASSERT_EQ(device.calls().size(), 1u);
  EXPECT_EQ(device.calls()[0].kind, platform::RecordingVibrator::CallKind::Duration);
  EXPECT_EQ(device.calls()[0].milliseconds, 30);
  const auto events = trace.OfKind("vibrate");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].fields.dump(), R"({"ms":30})");
}

TEST_F(VibrationControllerTest, PatternsCancelAndThePlainBuzzReachTheDevice) {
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
  // Three device calls but two events: Cancel leaves no "vibrate" event.
  ASSERT_EQ(events.size(), 2u);
  // 100 + 200 = 300; the 0 and the 50 are pauses and do not count.
  EXPECT_EQ(events[0].fields.dump(), R"({"ms":300})");  // buzzing time of one pass
}

TEST_F(VibrationControllerTest, OnceItsWorldIsGoneABuzzIsTracedAndDroppedWithAWarning) {
  world.reset();
  EXPECT_FALSE(VibrationController::HasVibrator());
  VibrationController::Vibrate(30);
  EXPECT_TRUE(device.calls().empty());
  EXPECT_EQ(trace.OfKind("vibrate").size(), 1u);
  // The query and the buzz together log one line.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("no VibrationController component exists"), std::string::npos);
}

TEST_F(VibrationControllerTest, AControllerWithoutAVibratorSaysWhichObjectLacksIt) {
  // The newer controller takes over the static calls, although the first one still exists with a
  // working device.
  world->CreateObject("Buzzer").AddComponent<VibrationController>();
  EXPECT_FALSE(VibrationController::HasVibrator());
  VibrationController::Vibrate(30);
  EXPECT_TRUE(device.calls().empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("VibrationController on 'Buzzer' has no vibrator"), std::string::npos);
}

}  // namespace
}  // namespace game
