// Game-time playback of the simulated backend and the silent one.
#include "engine/audio/simulated_audio_backend.h"
#include "engine/audio/null_audio_backend.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

// Playback here runs on game time: a voice moves on when Advance is called, so each test feeds
// fixed steps and can say at which step a clip ends. ClipOfSeconds supplies clips of a chosen
// length, cutting any fraction of a sample off. The first tests settle clip length, looping,
// restarting, volume and stale handles on the simulated backend. PlayingStatesOverTime then runs
// one script against whichever IAudioBackend it is given, and the last test uses it to hold the
// null backend to the simulated one step by step.
std::shared_ptr<const AudioClip> ClipOfSeconds(double seconds, int rate = 44100) {
  return std::make_shared<AudioClip>("clip", std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.1f), rate);
}

TEST(AudioClip, LengthComesFromSamplesAndRate) {
  // 15435 / 44100 is exactly 0.35, so the microsecond length can be compared without a tolerance.
  const AudioClip clip("c", std::vector<float>(15435), 44100);
  EXPECT_FLOAT_EQ(clip.length(), 0.35f);
  EXPECT_EQ(clip.lengthMicroseconds(), 350000);
  // One sample at 44100 Hz lasts about 22.7 microseconds, which has to come out as 23.
  EXPECT_EQ(AudioClip("odd", std::vector<float>(1), 44100).lengthMicroseconds(), 23);  // rounded up
  EXPECT_EQ(AudioClip().length(), 0.0f);
}

TEST(SimulatedAudioBackend, NonLoopingVoiceStopsAtTheStepThatReachesItsLength) {
  SimulatedAudioBackend backend;
  const VoiceId voice = backend.CreateVoice(ClipOfSeconds(0.3));
  backend.Play(voice);
  // Fourteen steps reach 0.28 s, still short of the 0.3 s clip, so the voice must be playing after
  // each of them.
  for (int step = 1; step < 15; ++step) {
    backend.Advance(0.02);
    ASSERT_TRUE(backend.IsPlaying(voice)) << "stopped early after step " << step;
  }
  backend.Advance(0.02);  // 15 steps are exactly 0.3 s
  EXPECT_FALSE(backend.IsPlaying(voice));
}

TEST(SimulatedAudioBackend, LoopingVoiceWrapsAroundAndPlaysUntilStopped) {
  SimulatedAudioBackend backend;
  const VoiceId voice = backend.CreateVoice(ClipOfSeconds(0.1));
  backend.SetLoop(voice, true);
  backend.Play(voice);
  // 1000 steps of 0.02 s make 20 s, exactly 200 rounds of the 0.1 s loop, which brings the
  // position back to 0. The 0.03 s that follow must then read 30000, so a small error added at
  // each step would show here.
  for (int step = 0; step < 1000; ++step) backend.Advance(0.02);
  EXPECT_TRUE(backend.IsPlaying(voice));
  backend.Advance(0.03);
  EXPECT_EQ(backend.PositionMicroseconds(voice), 30000);  // 20.03 s into a 0.1 s loop
  backend.Stop(voice);
  EXPECT_FALSE(backend.IsPlaying(voice));
}

TEST(SimulatedAudioBackend, PlayRestartsAndNewClipStops) {
  SimulatedAudioBackend backend;
  const VoiceId voice = backend.CreateVoice(ClipOfSeconds(0.1));
  backend.Play(voice);
  backend.Advance(0.08);
  // Playing a voice that is already playing starts it over. Had it gone on from 0.08 s, the next
  // 0.08 s would carry it to 0.16 s, past the end of the 0.1 s clip, and the check after them
  // would fail.
  backend.Play(voice);
  EXPECT_EQ(backend.PositionMicroseconds(voice), 0);
  backend.Advance(0.08);
  EXPECT_TRUE(backend.IsPlaying(voice));
  // A new clip stops the voice even though it was playing, so the caller has to call Play again to
  // hear it.
  backend.SetClip(voice, ClipOfSeconds(1.0));
  EXPECT_FALSE(backend.IsPlaying(voice));
}

TEST(SimulatedAudioBackend, VoiceWithoutClipOrSamplesNeverPlays) {
  SimulatedAudioBackend backend;
  const VoiceId none = backend.CreateVoice(nullptr);
  // A default clip has length 0, so there is nothing to play and Play must leave the voice
  // stopped, as it does without a clip.
  const VoiceId empty = backend.CreateVoice(std::make_shared<AudioClip>());
  backend.Play(none);
  backend.Play(empty);
  EXPECT_FALSE(backend.IsPlaying(none));
  EXPECT_FALSE(backend.IsPlaying(empty));
}

TEST(SimulatedAudioBackend, VolumeIsClampedToUnitRange) {
  SimulatedAudioBackend backend;
  const VoiceId voice = backend.CreateVoice(ClipOfSeconds(0.1));
  backend.SetVolume(voice, 1.5f);
  EXPECT_EQ(backend.Volume(voice), 1.0f);
  backend.SetVolume(voice, -0.5f);
  EXPECT_EQ(backend.Volume(voice), 0.0f);
  backend.SetVolume(voice, 0.4f);
  EXPECT_EQ(backend.Volume(voice), 0.4f);
}

TEST(SimulatedAudioBackend, StaleHandleIsIgnoredAfterItsSlotIsReused) {
  SimulatedAudioBackend backend;
  const VoiceId old = backend.CreateVoice(ClipOfSeconds(0.1));
  backend.DestroyVoice(old);
  const VoiceId reused = backend.CreateVoice(ClipOfSeconds(0.1));
  // The rest of the test depends on both handles naming the same slot; a difference elsewhere in
  // the handle must then tell the old voice from the new one.
  ASSERT_EQ(reused.slot, old.slot);
  backend.Play(old);
  EXPECT_FALSE(backend.IsPlaying(reused));
  EXPECT_FALSE(backend.IsPlaying(old));
  // A second destroy through the old handle must not take the new voice with it, hence the count
  // of 1.
  backend.DestroyVoice(old);
  EXPECT_EQ(backend.VoiceCount(), 1);
}

TEST(SimulatedAudioBackend, VoiceMemoryStaysBoundedByVoicesAliveAtOnce) {
  SimulatedAudioBackend backend;
  const auto clip = ClipOfSeconds(0.05);
  std::vector<VoiceId> alive;
  for (int i = 0; i < 100000; ++i) {
    alive.push_back(backend.CreateVoice(clip));
    // The fourth voice is created before the oldest is destroyed, so up to four live at once and
    // three remain after each round. That is why the capacity may reach 4 while the final count is
    // 3.
    if (alive.size() > 3) {
      backend.DestroyVoice(alive.front());
      alive.erase(alive.begin());
    }
  }
  EXPECT_EQ(backend.VoiceCount(), 3);
  EXPECT_LE(backend.VoiceCapacity(), 4);
}

// Plays a one-shot, a looping voice and a voice stopped half-way, and notes after each step which
// of them play.
std::vector<std::vector<bool>> PlayingStatesOverTime(IAudioBackend& backend) {
  const VoiceId once = backend.CreateVoice(ClipOfSeconds(0.3));
  const VoiceId looping = backend.CreateVoice(ClipOfSeconds(0.1));
  const VoiceId stopped = backend.CreateVoice(ClipOfSeconds(1.0));
  backend.SetLoop(looping, true);
  for (const VoiceId voice : {once, looping, stopped}) backend.Play(voice);
  std::vector<std::vector<bool>> states;
  for (int step = 1; step <= 30; ++step) {
    backend.Advance(0.02);
    // The stop comes after the step but before its row is noted, so row 9, the tenth step, already
    // shows this voice as stopped.
    if (step == 10) backend.Stop(stopped);
    // The one-shot ended at step 15. Played again here, it would run until step 35, so it still
    // plays in the last row.
    if (step == 20) backend.Play(once);
    states.push_back({backend.IsPlaying(once), backend.IsPlaying(looping), backend.IsPlaying(stopped)});
  }
  return states;
}

TEST(NullAudioBackend, VoicesPlayForTheirClipsLengthInGameTimeExactlyAsSimulatedOnesDo) {
  NullAudioBackend silent;
  SimulatedAudioBackend simulated;
  const auto states = PlayingStatesOverTime(silent);
  EXPECT_EQ(states, PlayingStatesOverTime(simulated));
  // Rows count from 0, so row 13 is the state after step 14.
  EXPECT_TRUE(states[13][0]);  // 0.28 s into a 0.3 s clip
  EXPECT_FALSE(states[14][0]);
  EXPECT_TRUE(states[29][1]);
  EXPECT_FALSE(states[9][2]);
  EXPECT_EQ(silent.VoiceCount(), 3);
}

}  // namespace
}  // namespace engine
