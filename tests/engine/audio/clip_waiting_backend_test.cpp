// A device's voices on clips still being made: they wait off the frame, keep their state, then play.
#include "engine/audio/clip_waiting_backend.h"
#include "engine/audio/simulated_audio_backend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace engine {
namespace {

class ClipWaiting : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::thread::hardware_concurrency() <= 1) GTEST_SKIP() << "clips are made on threads of their own";
    auto device = std::make_unique<SimulatedAudioBackend>();
    simulated = device.get();
    backend = std::make_unique<ClipWaitingBackend>(std::move(device));
  }

  // A one-second clip whose maker waits until `release` is set, and notes the thread it ran on.
  std::shared_ptr<const AudioClip> HeldClip() {
    return std::make_shared<const AudioClip>(
        "held",
        [this] {
          madeOn = std::this_thread::get_id();
          release.get_future().wait();
          return AudioClip("held", std::vector<float>(44100, 0.5f), 44100);
        },
        44100);
  }

  // Waits until the clip is made, then runs one frame of 0.02 s.
  void AdvanceUntilMade(const AudioClip& clip) {
    for (int frame = 0; frame < 500 && !clip.IsMade(); ++frame)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    backend->Advance(0.02);
  }

  SimulatedAudioBackend* simulated = nullptr;
  std::unique_ptr<ClipWaitingBackend> backend;
  std::promise<void> release;
  std::thread::id madeOn;
};

TEST_F(ClipWaiting, AVoicePlayedBeforeItsClipIsMadePlaysOnceItIsWithTheStateItWasGiven) {
  const auto clip = HeldClip();
  const VoiceId voice = backend->CreateVoice(clip);
  backend->SetVolume(voice, 0.25f);
  backend->SetLoop(voice, true);
  backend->Play(voice);  // returns at once, though the clip is not made yet
  backend->Advance(0.02);
  EXPECT_TRUE(backend->IsPlaying(voice));
  EXPECT_EQ(simulated->VoiceCount(), 0);
  EXPECT_EQ(backend->VoiceCount(), 1);

  release.set_value();
  AdvanceUntilMade(*clip);
  EXPECT_NE(madeOn, std::this_thread::get_id());
  ASSERT_EQ(simulated->VoiceCount(), 1);
  EXPECT_TRUE(backend->IsPlaying(voice));
  for (int step = 0; step < 100; ++step) backend->Advance(0.02);  // two seconds: looping still
  EXPECT_TRUE(backend->IsPlaying(voice));
}

TEST_F(ClipWaiting, AVoiceStoppedOrDestroyedWhileItsClipIsMadeStaysSilent) {
  const auto clip = HeldClip();
  const VoiceId stopped = backend->CreateVoice(clip);
  const VoiceId destroyed = backend->CreateVoice(clip);
  backend->Play(stopped);
  backend->Play(destroyed);
  backend->Stop(stopped);
  backend->DestroyVoice(destroyed);
  EXPECT_FALSE(backend->IsPlaying(stopped));
  EXPECT_FALSE(backend->IsPlaying(destroyed));

  release.set_value();
  AdvanceUntilMade(*clip);
  EXPECT_EQ(backend->VoiceCount(), 1);
  EXPECT_FALSE(backend->IsPlaying(stopped));
  backend->Play(stopped);
  EXPECT_TRUE(backend->IsPlaying(stopped));
}

TEST_F(ClipWaiting, MadeClipsAndNoClipGoStraightToTheDevice) {
  const auto made = std::make_shared<const AudioClip>("made", std::vector<float>(4410, 0.5f), 44100);
  const VoiceId voice = backend->CreateVoice(made);
  const VoiceId none = backend->CreateVoice(nullptr);
  backend->Play(voice);
  backend->Play(none);
  EXPECT_EQ(simulated->VoiceCount(), 2);
  EXPECT_TRUE(backend->IsPlaying(voice));
  EXPECT_FALSE(backend->IsPlaying(none));
  release.set_value();
}

// A device that only notes whether it was paused.
class PauseNotingDevice final : public IAudioBackend {
 public:
  explicit PauseNotingDevice(bool& paused) : paused_(paused) {}
  VoiceId CreateVoice(std::shared_ptr<const AudioClip>) override { return {}; }
  void DestroyVoice(VoiceId) override {}
  void SetClip(VoiceId, std::shared_ptr<const AudioClip>) override {}
  void SetVolume(VoiceId, float) override {}
  void SetLoop(VoiceId, bool) override {}
  void Play(VoiceId) override {}
  void Stop(VoiceId) override {}
  bool IsPlaying(VoiceId) const override { return false; }
  void Advance(double) override {}
  void SetPaused(bool paused) override { paused_ = paused; }
  int VoiceCount() const override { return 0; }

 private:
  bool& paused_;
};

// A program on its way out does not wait for a long clip nobody will hear; a later ask makes it.
TEST_F(ClipWaiting, ClosingAbandonsAClipBeingMadeWhichIsMadeAfreshWhenAskedAgain) {
  std::atomic<int> runs = 0;
  std::atomic<bool> sawAbandon = false;
  std::promise<void> started;
  const auto clip = std::make_shared<const AudioClip>(
      "long",
      [&] {
        if (runs++ == 0) {
          started.set_value();
          // A long synthesis, block after block; the deadline keeps a broken stop from hanging.
          const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
          while (!AudioClip::MakingAbandoned() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          sawAbandon = AudioClip::MakingAbandoned();
          return AudioClip();
        }
        return AudioClip("long", std::vector<float>(100, 0.5f), 44100);
      },
      44100);
  backend->Play(backend->CreateVoice(clip));
  started.get_future().wait();
  backend.reset();
  EXPECT_TRUE(sawAbandon);
  EXPECT_FALSE(clip->IsMade());

  EXPECT_EQ(clip->sampleCount(), 100);
  EXPECT_TRUE(clip->IsMade());
  EXPECT_EQ(runs, 2);
}

TEST(ClipWaitingBackend, PausingReachesTheDevice) {
  bool paused = false;
  ClipWaitingBackend backend(std::make_unique<PauseNotingDevice>(paused));
  backend.SetPaused(true);
  EXPECT_TRUE(paused);
  backend.SetPaused(false);
  EXPECT_FALSE(paused);
}

}  // namespace
}  // namespace engine
