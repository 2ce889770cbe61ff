// Audio sources on scene objects, played in game time through the world's audio system.
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/app/headless_runtime.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/simulated_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// The sample count is the seconds times 44100 with any fraction cut off, so 1.0 gives 44100
// samples at 44100 per second.
std::shared_ptr<const AudioClip> ClipOfSeconds(double seconds) {
  return std::make_shared<AudioClip>("clip", std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.1f),
                                     44100);
}

class AudioSourceInWorld : public ::testing::Test {
 protected:
  AudioSourceInWorld() {
    auto simulated = std::make_unique<SimulatedAudioBackend>();
    // The audio system takes ownership of the backend in the next statement. This pointer only
    // looks into it, and is good for as long as the world keeps that system.
    backend = simulated.get();
    world.AddSystem<AudioSystem>(std::move(simulated));
  }

  // The returned source belongs to its scene object, so the reference must not be used once that
  // object is destroyed. A null clip is allowed.
  AudioSource& NewSource(std::shared_ptr<const AudioClip> clip) {
    auto& source = world.CreateObject("speaker").AddComponent<AudioSource>();
    source.SetClip(std::move(clip));
    return source;
  }

  World world;
  HeadlessRuntime runtime{world};
  SimulatedAudioBackend* backend = nullptr;
};

TEST_F(AudioSourceInWorld, NonLoopingClipPlaysForItsLengthInGameTime) {
  AudioSource& source = NewSource(ClipOfSeconds(0.3));
  source.Play();
  // The counts fit steps of 0.02 s: 14 steps make 0.28 s, short of the clip's 0.3 s, and the
  // fifteenth reaches it.
  runtime.Steps(14);
  EXPECT_TRUE(source.IsPlaying());
  runtime.Step();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceInWorld, LoopingClipPlaysOnUntilStopped) {
  AudioSource& source = NewSource(ClipOfSeconds(0.1));
  source.SetLoop(true);
  source.Play();
  // Five seconds is fifty times the clip's length.
  runtime.RunFor(5.0);
  EXPECT_TRUE(source.IsPlaying());
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceInWorld, VolumeIsClampedAndANewClipStopsTheOld) {
  AudioSource& source = NewSource(ClipOfSeconds(1.0));
  source.SetVolume(1.4f);
  EXPECT_EQ(source.volume(), 1.0f);
  source.SetVolume(0.35f);
  source.Play();
  ASSERT_EQ(backend->VoiceCount(), 1);
  runtime.Step();
  source.SetClip(ClipOfSeconds(2.0));
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  // 1.5 s lies between the two lengths: the old 1.0 s clip would have ended by now, while the new
  // 2.0 s one has not.
  runtime.RunFor(1.5);
  EXPECT_TRUE(source.IsPlaying());  // the new, longer clip
  EXPECT_EQ(source.clip()->length(), 2.0f);
}

TEST_F(AudioSourceInWorld, DeactivatingTheObjectStopsItAndAnInactiveSourceDoesNotStart) {
  AudioSource& source = NewSource(ClipOfSeconds(1.0));
  source.Play();
  source.sceneObject().SetActive(false);
  // No step runs in between: deactivating must silence the source at once.
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  source.sceneObject().SetActive(true);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceInWorld, DestroyingTheObjectReleasesItsVoice) {
  for (int i = 0; i < 1000; ++i) {
    AudioSource& source = NewSource(ClipOfSeconds(0.05));
    source.Play();
    world.Destroy(source.sceneObject());
    runtime.Step();
  }
  EXPECT_EQ(backend->VoiceCount(), 0);
  // Each round has to reuse the voice slot freed by the one before. If slots were not reused, the
  // capacity would grow towards 1000 even with no voice left alive.
  EXPECT_LE(backend->VoiceCapacity(), 1);
}

TEST_F(AudioSourceInWorld, WithoutAClipNothingPlays) {
  AudioSource& source = NewSource(nullptr);
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
}

// This test stands outside the fixture because the fixture's constructor adds an AudioSystem.
TEST(AudioSourceWithoutSystem, StaysSilentAndSaysHowToFixIt) {
  // The warning is expected, so it is kept off the console; the capture still receives it.
  Log::SetConsoleEnabled(false);
  LogCapture log;
  World world;
  auto& source = world.CreateObject("speaker").AddComponent<AudioSource>();
  source.SetClip(ClipOfSeconds(1.0));
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  // Setting the clip, playing and asking for the state must together log a single line.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("AddSystem<engine::AudioSystem>"), std::string::npos);
  Log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace engine
