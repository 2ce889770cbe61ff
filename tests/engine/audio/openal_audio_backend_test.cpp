// OpenAL voices rendered sample by sample through a loopback device, and the no-device fallback.
#include "engine/audio/openal_audio_backend.h"
#include "engine/audio/audio_backend_factory.h"
#include "engine/audio/clip_waiting_backend.h"
#include "engine/audio/openal_stream.h"
#include "engine/core/log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = 44100;

// A sine of a whole number of periods, so that looping it continues the wave exactly.
std::shared_ptr<const AudioClip> SineClip(int periods, int periodSamples, float amplitude) {
  std::vector<float> samples(static_cast<std::size_t>(periods * periodSamples));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = amplitude * static_cast<float>(std::sin(2.0 * M_PI * static_cast<double>(i) / periodSamples));
  return std::make_shared<AudioClip>("sine", std::move(samples), kRate);
}

// What OpenAL makes of a 16-bit sample.
float Level(const AudioClip& clip, std::size_t index) { return clip.samples()[index] / 32768.0f; }

float Peak(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  float peak = 0.0f;
  for (std::size_t i = from; i < std::min(to, samples.size()); ++i) peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

class OpenAlLoopback : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = OpenAlAudioBackend::OpenLoopback(kRate);
    ASSERT_NE(backend, nullptr) << "OpenAL Soft loopback device unavailable";
  }
  std::unique_ptr<OpenAlAudioBackend> backend;
};

TEST_F(OpenAlLoopback, ClipPlaysSampleForSampleAtItsVolume) {
  const auto clip = SineClip(20, 100, 0.8f);
  const VoiceId voice = backend->CreateVoice(clip);
  backend->SetVolume(voice, 0.5f);
  backend->Play(voice);
  const std::vector<float> out = backend->Render(1000);
  for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], 0.5f * Level(*clip, i), 1e-5f) << "sample " << i;
}

// The device's buffer is the clip's only copy: made once, it serves every voice of that clip.
TEST_F(OpenAlLoopback, AnOnDemandClipIsMadeOnceForAllItsVoicesAndPlaysFromTheDevicesCopy) {
  const auto sine = SineClip(20, 100, 0.8f);
  int made = 0;
  const auto clip = std::make_shared<const AudioClip>(
      "sine",
      [&made, &sine] {
        ++made;
        return AudioClip("sine", sine->samples(), kRate);
      },
      kRate);
  const VoiceId first = backend->CreateVoice(clip);
  const VoiceId second = backend->CreateVoice(clip);
  backend->Play(first);
  backend->Play(second);
  const std::vector<float> out = backend->Render(1000);
  EXPECT_EQ(made, 1);
  for (std::size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(out[i], 2.0f * Level(*sine, i), 1e-5f) << "sample " << i;
}

// OpenAL Soft ramps a gain change over about 2048 samples, so that it does not click.
TEST_F(OpenAlLoopback, VolumeChangeWhilePlayingGlidesToTheNewLevel) {
  const auto clip = SineClip(200, 100, 0.8f);
  const VoiceId voice = backend->CreateVoice(clip);
  backend->Play(voice);
  const float loud = Peak(backend->Render(2000), 1000);
  backend->SetVolume(voice, 0.25f);
  const float quiet = Peak(backend->Render(6000), 3000);
  EXPECT_NEAR(loud, 0.8f, 1e-3f);
  EXPECT_NEAR(quiet, 0.2f, 1e-3f);
}

TEST_F(OpenAlLoopback, LoopingClipContinuesAcrossTheSeamWithoutAClick) {
  const auto clip = SineClip(10, 100, 0.5f);  // 1000 samples
  const VoiceId voice = backend->CreateVoice(clip);
  backend->SetLoop(voice, true);
  backend->Play(voice);
  const std::vector<float> out = backend->Render(3500);
  const float smoothStep = 0.5f * 2.0f * static_cast<float>(M_PI) / 100.0f;
  for (std::size_t i = 1; i < out.size(); ++i) {
    ASSERT_NEAR(out[i], Level(*clip, i % 1000), 1e-5f) << "sample " << i;
    ASSERT_LE(std::fabs(out[i] - out[i - 1]), smoothStep * 1.01f) << "jump at sample " << i;
  }
  EXPECT_TRUE(backend->IsPlaying(voice));
}

TEST_F(OpenAlLoopback, SilenceAfterStopAndAfterTheClipEnds) {
  const VoiceId stopped = backend->CreateVoice(SineClip(100, 100, 0.5f));
  const VoiceId ending = backend->CreateVoice(SineClip(5, 100, 0.5f));
  backend->Play(stopped);
  backend->Play(ending);
  EXPECT_GT(Peak(backend->Render(400)), 0.5f);
  backend->Stop(stopped);
  const std::vector<float> after = backend->Render(2000);
  EXPECT_GT(Peak(after, 0, 100), 0.1f);  // the short clip is still sounding
  EXPECT_EQ(Peak(after, 100), 0.0f);
  EXPECT_FALSE(backend->IsPlaying(stopped));
  EXPECT_FALSE(backend->IsPlaying(ending));
}

TEST_F(OpenAlLoopback, DestroyedVoiceFallsSilentAndItsHandleGoesStale) {
  const VoiceId voice = backend->CreateVoice(SineClip(100, 100, 0.5f));
  backend->Play(voice);
  backend->Render(100);
  backend->DestroyVoice(voice);
  EXPECT_EQ(Peak(backend->Render(500)), 0.0f);
  backend->Play(voice);
  EXPECT_FALSE(backend->IsPlaying(voice));
  EXPECT_EQ(backend->VoiceCount(), 0);
}

TEST_F(OpenAlLoopback, NewClipReplacesTheOldOneAndVoiceWithoutClipStaysSilent) {
  const VoiceId voice = backend->CreateVoice(SineClip(100, 100, 0.5f));
  const auto quiet = SineClip(100, 100, 0.1f);
  backend->Play(voice);
  backend->Render(200);
  backend->SetClip(voice, quiet);
  EXPECT_FALSE(backend->IsPlaying(voice));
  backend->Play(voice);
  EXPECT_NEAR(Peak(backend->Render(500)), 0.1f, 1e-4f);
  backend->SetClip(voice, nullptr);
  backend->Play(voice);
  EXPECT_FALSE(backend->IsPlaying(voice));
  EXPECT_EQ(Peak(backend->Render(200)), 0.0f);
}

// A tune's worth of samples that differ from their neighbours, made on demand as the game's tunes
// are, so that any sample out of place shows.
AudioClip::Samples TuneSamples(std::size_t count, int seed) {
  AudioClip::Samples samples(count);
  for (std::size_t i = 0; i < count; ++i)
    samples[i] =
        static_cast<std::int16_t>(static_cast<int>((i * 7919 + static_cast<std::size_t>(seed)) % 40000) - 20000);
  return samples;
}

std::shared_ptr<const AudioClip> OnDemandTune(std::size_t count, int seed = 0) {
  return std::make_shared<const AudioClip>(
      "tune", [count, seed] { return AudioClip("tune", TuneSamples(count, seed), kRate); },
      static_cast<std::int64_t>(count), kRate);
}

// Long enough to be streamed (at least 2^20 samples), and not a whole number of stream buffers.
constexpr std::size_t kTuneSamples = (std::size_t{1} << 20) + 12345;

// What `out` holds from `from` on should be the tune from sample `at` on, wrapping round its end.
void ExpectTuneAt(const std::vector<float>& out, std::size_t from, const AudioClip::Samples& tune, std::size_t at) {
  for (std::size_t i = from; i < out.size(); ++i)
    ASSERT_EQ(out[i], tune[(at + i - from) % tune.size()] / 32768.0f) << "output sample " << i;
}

// Rendered in pieces that do not line up with the stream's buffers, as a device's periods would not.
std::vector<float> RenderInPieces(OpenAlAudioBackend& backend, std::size_t frames) {
  std::vector<float> out;
  while (out.size() < frames) {
    const std::vector<float> piece = backend.Render(static_cast<int>(std::min<std::size_t>(frames - out.size(), 9973)));
    out.insert(out.end(), piece.begin(), piece.end());
  }
  return out;
}

TEST_F(OpenAlLoopback, AStreamedTunePlaysEverySampleInOrderToItsLastThenStops) {
  const auto tune = OnDemandTune(kTuneSamples);
  const AudioClip::Samples expected = TuneSamples(kTuneSamples, 0);
  const VoiceId voice = backend->CreateVoice(tune);
  backend->Play(voice);
  EXPECT_TRUE(backend->HoldsSamplesOf(*tune));
  EXPECT_FALSE(tune->HasSamples()) << "the device keeps the only copy";

  const std::vector<float> most = RenderInPieces(*backend, kTuneSamples - 100);
  ExpectTuneAt(most, 0, expected, 0);
  EXPECT_TRUE(backend->IsPlaying(voice)) << "a tune is playing until its last sample is heard";
  std::vector<float> end = backend->Render(300);
  ASSERT_NO_FATAL_FAILURE(
      ExpectTuneAt(std::vector<float>(end.begin(), end.begin() + 100), 0, expected, kTuneSamples - 100));
  EXPECT_EQ(Peak(end, 100), 0.0f);
  EXPECT_FALSE(backend->IsPlaying(voice));
}

TEST_F(OpenAlLoopback, AStreamedTuneLoopsWithoutASeam) {
  const AudioClip::Samples expected = TuneSamples(kTuneSamples, 0);
  const VoiceId voice = backend->CreateVoice(OnDemandTune(kTuneSamples));
  backend->SetLoop(voice, true);
  backend->Play(voice);
  ExpectTuneAt(RenderInPieces(*backend, 2 * kTuneSamples + 50000), 0, expected, 0);
  EXPECT_TRUE(backend->IsPlaying(voice));
}

// The next tune takes the voice over: it starts at its own first sample, and the last one's samples go.
TEST_F(OpenAlLoopback, ANewTuneOnAVoiceStartsAtItsBeginningAndTheOldTunesSamplesAreFreed) {
  const auto first = OnDemandTune(kTuneSamples, 0);
  const auto next = OnDemandTune(kTuneSamples + 1000, 17);
  const VoiceId voice = backend->CreateVoice(first);
  backend->Play(voice);
  RenderInPieces(*backend, 30000);
  backend->SetClip(voice, next);
  backend->Play(voice);
  EXPECT_FALSE(backend->HoldsSamplesOf(*first));
  ExpectTuneAt(RenderInPieces(*backend, 70000), 0, TuneSamples(kTuneSamples + 1000, 17), 0);
  backend->Stop(voice);
  EXPECT_FALSE(backend->IsPlaying(voice));
  EXPECT_EQ(Peak(backend->Render(500)), 0.0f);
}

// Fed too late (a frame longer than the queue), the stream goes quiet, then on from where it was.
TEST(OpenAlStream, AStreamThatRanDryGoesOnFromTheSampleWhereItStopped) {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (open != nullptr) device = open(nullptr);
  ASSERT_TRUE(device != nullptr && render != nullptr) << "OpenAL Soft loopback device unavailable";
  const ALCint attributes[] = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, kRate, 0};
  context = alcCreateContext(device, attributes);
  ASSERT_NE(context, nullptr);
  alcMakeContextCurrent(context);
  ALuint source = 0;
  alGenSources(1, &source);
  const auto samples = std::make_shared<const AudioClip::Samples>(TuneSamples(200000, 3));
  {
    OpenAlStream stream(source, samples, kRate, false);
    stream.Start();
    const std::size_t queued = OpenAlStream::kBuffers * OpenAlStream::kBufferSamples;
    std::vector<float> dry(queued + 5000);
    render(device, dry.data(), static_cast<ALCsizei>(dry.size()));
    ExpectTuneAt(std::vector<float>(dry.begin(), dry.begin() + static_cast<std::ptrdiff_t>(queued)), 0, *samples, 0);
    EXPECT_EQ(Peak(dry, queued), 0.0f);
    EXPECT_TRUE(stream.IsPlaying());
    stream.Feed();
    std::vector<float> after(20000);
    render(device, after.data(), static_cast<ALCsizei>(after.size()));
    ExpectTuneAt(after, 0, *samples, queued);
  }
  alDeleteSources(1, &source);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);
}

// Under ctest the null driver stands in for a sound card; on a machine without one the silent
// stand-in does. Either way voices play and stop.
// A tune's buffer is freed once no voice plays it; played again, it is made again off the frame.
TEST(OpenAlAudioBackend, ALongClipNoVoicePlaysIsFreedAndMadeAgainWhenItPlaysAgain) {
  if (std::thread::hardware_concurrency() <= 1) GTEST_SKIP() << "clips are made on threads of their own";
  auto loopback = OpenAlAudioBackend::OpenLoopback(kRate);
  ASSERT_NE(loopback, nullptr) << "OpenAL Soft loopback device unavailable";
  OpenAlAudioBackend* device = loopback.get();
  ClipWaitingBackend backend(std::move(loopback));
  std::atomic<int> tuneMade = 0;
  std::atomic<int> effectMade = 0;
  const auto level = [](const std::atomic<int>& made) { return made == 1 ? 0.25f : 0.5f; };
  auto onDemand = [&](const char* name, std::size_t samples, std::atomic<int>& made) {
    return std::make_shared<const AudioClip>(
        name,
        [name, samples, &made, level] {
          ++made;
          return AudioClip(name, std::vector<float>(samples, level(made)), kRate);
        },
        static_cast<std::int64_t>(samples), kRate);
  };
  const auto tune = onDemand("tune", std::size_t{1} << 20, tuneMade);  // about 24 s
  const auto effect = onDemand("effect", kRate, effectMade);
  const auto playUntilHeld = [&](const AudioClip& clip) {
    for (int frame = 0; frame < 500 && !device->HoldsSamplesOf(clip); ++frame) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      backend.Advance(0.01);
    }
    ASSERT_TRUE(device->HoldsSamplesOf(clip));
  };

  const VoiceId voice = backend.CreateVoice(tune);
  backend.Play(voice);
  playUntilHeld(*tune);
  EXPECT_NEAR(device->Render(64).back(), 0.25f, 1e-3f);

  backend.SetClip(voice, effect);
  backend.Play(voice);
  playUntilHeld(*effect);
  EXPECT_FALSE(device->HoldsSamplesOf(*tune));
  EXPECT_FALSE(tune->HasSamples()) << "the device gave its only copy back";

  backend.SetClip(voice, tune);
  backend.Play(voice);
  playUntilHeld(*tune);
  EXPECT_EQ(tuneMade, 2);
  EXPECT_NEAR(device->Render(64).back(), 0.5f, 1e-3f) << "the tune made again plays";
  EXPECT_TRUE(device->HoldsSamplesOf(*effect)) << "a short clip stays, ready to play at once";
  EXPECT_EQ(effectMade, 1);
}

TEST(OpenAlAudioBackend, OpenGivesABackendWhoseVoicesPlayAndStop) {
  Log::SetConsoleEnabled(false);
  auto backend = OpenAlAudioBackend::Open();
  Log::SetConsoleEnabled(true);
  ASSERT_NE(backend, nullptr);
  const VoiceId voice = backend->CreateVoice(SineClip(4410, 100, 0.5f));
  backend->Play(voice);
  EXPECT_TRUE(backend->IsPlaying(voice));
  backend->Stop(voice);
  EXPECT_FALSE(backend->IsPlaying(voice));
  backend->DestroyVoice(voice);
  EXPECT_EQ(backend->VoiceCount(), 0);
}

TEST(OpenAlAudioBackend, APausedDeviceHoldsItsVoicesWhereTheyAreUntilResumed) {
  Log::SetConsoleEnabled(false);
  auto backend = OpenAlAudioBackend::Open();
  Log::SetConsoleEnabled(true);
  ASSERT_NE(backend, nullptr);
  if (backend->IsSilent()) GTEST_SKIP() << "no sound device (the tests run with ALSOFT_DRIVERS=null)";
  const VoiceId voice =
      backend->CreateVoice(std::make_shared<AudioClip>("beep", std::vector<float>(kRate / 10, 0.25f), kRate));
  backend->Play(voice);
  backend->SetPaused(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // four times the clip
  EXPECT_TRUE(backend->IsPlaying(voice));
  backend->SetPaused(false);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (backend->IsPlaying(voice) && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(backend->IsPlaying(voice)) << "the voice never went on after resuming";
}

// The device goes away mid-run (unplugged): said once, and the voices carry on in game time, silently.
TEST(OpenAlAudioBackend, ALostDeviceIsSaidOnceAndItsVoicesGoOnSilently) {
  Log::SetConsoleEnabled(false);
  auto backend = OpenAlAudioBackend::Open();
  ASSERT_NE(backend, nullptr);
  if (backend->IsSilent()) GTEST_SKIP() << "no sound device to lose, not even OpenAL Soft's null driver";
  LogCapture log;
  bool connected = true;
  backend->SetConnectionProbe([&connected] { return connected; });
  const VoiceId music = backend->CreateVoice(SineClip(4410, 100, 0.5f));
  backend->SetLoop(music, true);
  backend->SetVolume(music, 0.3f);
  backend->Play(music);
  const VoiceId stopped = backend->CreateVoice(SineClip(10, 100, 0.5f));
  backend->Advance(0.02);
  EXPECT_FALSE(backend->IsSilent());

  connected = false;
  for (int frame = 0; frame < 3; ++frame) backend->Advance(0.02);
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(backend->IsSilent());
  EXPECT_EQ(log.Count("The sound device was lost; the game goes on without sound."), 1);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(backend->VoiceCount(), 2);
  EXPECT_TRUE(backend->IsPlaying(music));
  EXPECT_FALSE(backend->IsPlaying(stopped));

  // A 0.3 s clip played after the loss ends at the 15th step of 0.02 s, as on the silent stand-in.
  const VoiceId beep =
      backend->CreateVoice(std::make_shared<AudioClip>("beep", std::vector<float>(kRate * 3 / 10, 0.25f), kRate));
  backend->Play(beep);
  for (int step = 1; step < 15; ++step) backend->Advance(0.02);
  EXPECT_TRUE(backend->IsPlaying(beep));
  backend->Advance(0.02);
  EXPECT_FALSE(backend->IsPlaying(beep));
  EXPECT_TRUE(backend->IsPlaying(music));
  backend->DestroyVoice(music);
  EXPECT_EQ(backend->VoiceCount(), 2);
}

// OpenAL Soft reads its driver list once per process, so this runs in a fresh process whose only
// driver (the wave writer, without a file) cannot open: as on a machine without a sound card.
void OpenWithoutAnyDevice() {
  setenv("ALSOFT_DRIVERS", "wave", 1);
  setenv("ALSOFT_LOGLEVEL", "0", 1);
  Log::SetConsoleEnabled(false);
  LogCapture log;
  const char* noDevice = "No sound device was found; the game goes on without sound.";
  auto fail = [](const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
  };
  auto first = OpenAlAudioBackend::Open();
  auto second = CreateAudioBackend(AudioBackendKind::Device);
  if (first == nullptr || !first->IsSilent()) fail("no silent stand-in device");
  if (second == nullptr) fail("the factory gave no backend");
  if (log.Count(noDevice) != 1) fail("the missing device was not reported exactly once");

  // The stand-in plays in game time: a 0.3 s clip ends at the 15th step of 0.02 s.
  const VoiceId voice =
      first->CreateVoice(std::make_shared<AudioClip>("beep", std::vector<float>(kRate * 3 / 10, 0.25f), kRate));
  first->Play(voice);
  for (int step = 1; step < 15; ++step) {
    first->Advance(0.02);
    if (!first->IsPlaying(voice)) fail("the voice stopped before its clip had passed");
  }
  first->Advance(0.02);
  if (first->IsPlaying(voice)) fail("the voice went on after its clip had passed");
  std::exit(0);
}

TEST(OpenAlAudioBackendDeathTest, WithoutASoundDeviceItSaysSoOnceAndPlaysSilentlyInGameTime) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(OpenWithoutAnyDevice(), ::testing::ExitedWithCode(0), "");
}

TEST(AudioBackendFactory, KindsParseFromTheirNamesOnly) {
  for (const auto kind : {AudioBackendKind::Device, AudioBackendKind::Simulated, AudioBackendKind::Off})
    EXPECT_EQ(ParseAudioBackendKind(AudioBackendKindName(kind)), kind);
  EXPECT_EQ(ParseAudioBackendKind("Device"), std::nullopt);
  EXPECT_EQ(ParseAudioBackendKind(""), std::nullopt);
}

}  // namespace
}  // namespace engine
