// Voices made before the sound device is open: they keep their state, then play on the device.
#include "engine/audio/late_device_backend.h"
#include "engine/audio/simulated_audio_backend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace engine {
namespace {

std::shared_ptr<const AudioClip> OneSecondClip() {
  return std::make_shared<const AudioClip>("tone", std::vector<float>(44100, 0.5f), 44100);
}

class LateDevice : public ::testing::Test {
 protected:
  // Opens the device: the simulated one, which the test can look into.
  void Open() {
    auto device = std::make_unique<SimulatedAudioBackend>();
    simulated = device.get();
    opening.set_value(std::move(device));
  }

  std::promise<std::unique_ptr<IAudioBackend>> opening;
  LateDeviceBackend backend{opening.get_future()};
  SimulatedAudioBackend* simulated = nullptr;
};

TEST_F(LateDevice, VoicesGivenStateBeforeTheDeviceIsOpenPlayOnItWithThatState) {
  const VoiceId music = backend.CreateVoice(OneSecondClip());
  backend.SetVolume(music, 0.25f);
  backend.SetLoop(music, true);
  backend.Play(music);
  const VoiceId stopped = backend.CreateVoice(OneSecondClip());
  backend.Play(stopped);
  backend.Stop(stopped);
  const VoiceId gone = backend.CreateVoice(OneSecondClip());
  backend.DestroyVoice(gone);
  backend.Advance(0.02);  // still opening: nothing is lost
  EXPECT_TRUE(backend.IsPlaying(music));
  EXPECT_FALSE(backend.IsPlaying(stopped));
  EXPECT_FALSE(backend.HasDevice());

  Open();
  backend.Advance(0.02);
  ASSERT_TRUE(backend.HasDevice());
  EXPECT_EQ(simulated->VoiceCount(), 2);
  EXPECT_TRUE(backend.IsPlaying(music));
  EXPECT_FALSE(backend.IsPlaying(stopped));
  for (int frame = 0; frame < 60; ++frame) backend.Advance(0.02);  // past the clip's end: the loop was kept
  EXPECT_TRUE(backend.IsPlaying(music));
  EXPECT_FLOAT_EQ(simulated->Volume(VoiceId{0, 1}), 0.25f);  // the device's first voice is the music
}

TEST_F(LateDevice, OnceOpenEveryCallGoesToTheDevice) {
  Open();
  backend.Advance(0.02);
  const VoiceId effect = backend.CreateVoice(OneSecondClip());
  backend.Play(effect);
  EXPECT_TRUE(backend.IsPlaying(effect));
  for (int frame = 0; frame < 51; ++frame) backend.Advance(0.02);
  EXPECT_FALSE(backend.IsPlaying(effect));  // the device's own timing: over after its one second
  backend.DestroyVoice(effect);
  EXPECT_EQ(simulated->VoiceCount(), 0);
}

TEST(LateDeviceClosing, AQuitWhileTheDeviceIsStillOpeningWaitsForItAndClosesIt) {
  if (std::thread::hardware_concurrency() <= 1) GTEST_SKIP() << "the device opens on a thread of its own";
  std::promise<std::unique_ptr<IAudioBackend>> opening;
  auto backend = std::make_unique<LateDeviceBackend>(opening.get_future());
  backend->Play(backend->CreateVoice(OneSecondClip()));
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    opening.set_value(std::make_unique<SimulatedAudioBackend>());
  });
  backend.reset();  // returns once the device has been opened and closed again
  opener.join();
}

}  // namespace
}  // namespace engine
