// SoundController: one playback object per sound, StopSound on the latest of a type, the cleaner.
#include "game/audio/sound_controller.h"

#include <map>

#include "audio_fixture.h"
#include "engine/core/trace.h"
#include "game/audio/audio_source_object.h"

namespace game {
namespace {

// Plays sounds through a controller that creates an object for each one, and watches when those
// objects disappear. Play starts the controller's sequence on a separate caller component and
// returns a weak reference to the new object. The tests step the world and read that reference,
// which turns false once the object is destroyed. The table holds a looping belt, a short clink
// and a long fire, to cover the different ways a playback can end.
class SoundControllerTest : public AudioWorld {
 protected:
  SoundControllerTest() {
    AddSound(SoundType::Conveyor, {TestClip("belt", 0.5)}, 0.6f);
    AddSound(SoundType::GetItem, {TestClip("clink", 0.3)});
    AddSound(SoundType::Fire, {TestClip("fire", 4.0)});
    controller = &world.CreateObject("SoundController").AddComponent<SoundController>();
    controller->audioSourceObject = PlaybackTemplate();
    controller->soundEvent = &soundEvent;
  }

  // Starts PlaySound's sequence on the caller and returns the object it created.
  engine::Ref<AudioSourceObject> Play(SoundType type, engine::SequenceHandle* handle = nullptr) {
    engine::SequenceHandle started = Caller().StartSequence(controller->PlaySound(type));
    if (handle != nullptr) *handle = started;
    // The sequence runs up to its first wait as soon as it is started, so the new object is
    // already there to be read.
    return engine::Ref<AudioSourceObject>(controller->sourceObject());
  }

  SoundController* controller = nullptr;
};

TEST_F(SoundControllerTest, LoopingConveyorStaysAliveUntilStopped) {
  const auto belt = Play(SoundType::Conveyor);
  ASSERT_TRUE(belt);
  EXPECT_TRUE(belt->audioSource->loop());
  EXPECT_FLOAT_EQ(belt->audioSource->volume(), 0.6f);
  // Thirty seconds are 60 times the belt's 0.5 s, far beyond any cleaning of finished sounds.
  runtime.RunFor(30.0);
  ASSERT_TRUE(belt);
  EXPECT_TRUE(belt->isBusy);
  EXPECT_TRUE(belt->audioSource->IsPlaying());
  controller->StopSound(SoundType::Conveyor);
  // The object goes during the step after the stop, so the reference is checked only then.
  Step();
  EXPECT_FALSE(belt);
}

TEST_F(SoundControllerTest, GetItemIsClearedAwayInTheFrameAfterItsClipEnds) {
  engine::SequenceHandle sequence;
  const auto clink = Play(SoundType::GetItem, &sequence);
  EXPECT_FALSE(clink->audioSource->loop());
  // The 0.3 s clip takes 15 steps: the sequence still waits after 14, ends with the 15th, and the
  // object is cleared in the 16th.
  Step(14);
  EXPECT_TRUE(sequence.IsRunning());  // it waits for the clip's 0.3 s
  Step();
  EXPECT_FALSE(sequence.IsRunning());
  EXPECT_TRUE(clink);  // the clip ended in this frame's audio time
  Step();
  EXPECT_FALSE(clink);  // the next physics step saw it silent; the cleaner destroyed it
}

TEST_F(SoundControllerTest, StopActsOnTheLatestPlaybackOfTheTypeOnly) {
  const auto first = Play(SoundType::Fire);
  const auto second = Play(SoundType::Fire);
  const auto conveyor = Play(SoundType::Conveyor);
  // The conveyor started last of all, but the latest is tracked for each type, so the second fire
  // is the one stopped.
  controller->StopSound(SoundType::Fire);
  Step();
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_TRUE(conveyor);
  // The latest is gone, so a second stop finds nothing to stop: the older one plays on.
  controller->StopSound(SoundType::Fire);
  Step();
  EXPECT_TRUE(first);
  EXPECT_TRUE(first->audioSource->IsPlaying());
}

TEST_F(SoundControllerTest, StopOfATypeNeverPlayedDoesNothing) {
  const auto conveyor = Play(SoundType::Conveyor);
  // Counted after the conveyor started, so an object made or removed by the stops would show.
  const int objects = world.ObjectCount();
  controller->StopSound(SoundType::Destruction);
  controller->StopSound(static_cast<SoundType>(42));
  Step();
  EXPECT_TRUE(conveyor);
  EXPECT_EQ(world.ObjectCount(), objects);
}

TEST_F(SoundControllerTest, TypeWithoutEntryPlaysNothingAndItsObjectGoesAtTheNextClean) {
  engine::SequenceHandle sequence;
  const auto silent = Play(SoundType::Destruction, &sequence);
  ASSERT_TRUE(silent);
  // An object is created even without an entry, but it never becomes busy, and that lets the
  // cleaner take it.
  EXPECT_FALSE(silent->isBusy);
  EXPECT_FALSE(sequence.IsRunning());  // no clip, no wait
  Step();
  EXPECT_FALSE(silent);
}

TEST_F(SoundControllerTest, EachOfThreeClipsIsPickedAboutAThirdOfTheTime) {
  // The fixture's own clink entry has to go first: the first entry of a type wins, so clips added
  // behind it would never be picked.
  soundEvent.someSounds.clear();
  AddSound(SoundType::GetItem, {TestClip("a", 0.02), TestClip("b", 0.02), TestClip("c", 0.02)});
  std::map<std::string, int> picks;
  constexpr int kPlays = 3000;
  for (int i = 0; i < kPlays; ++i) {
    const auto playback = Play(SoundType::GetItem);
    ++picks[playback->audioSource->clip()->name()];
    Step();
  }
  ASSERT_EQ(picks.size(), 3u);
  for (const auto& [name, count] : picks) {
    // The expected count is 1000 with a deviation of sqrt(3000 * 1/3 * 2/3), about 25.8. The
    // fixture's fixed random seed makes the counts repeat from run to run.
    EXPECT_GT(count, kPlays / 3 - 120) << name;  // about four standard deviations
    EXPECT_LT(count, kPlays / 3 + 120) << name;
  }
}

TEST_F(SoundControllerTest, OnlyTheFirstEntryOfATypeIsUsed) {
  soundEvent.someSounds.clear();
  AddSound(SoundType::EndLevel, {TestClip("first", 1.0)}, 0.8f);
  AddSound(SoundType::EndLevel, {TestClip("second", 1.0)}, 0.2f);
  // Repeated because a random choice between the two entries could pick the first one by luck, but
  // hardly 50 times in a row.
  for (int i = 0; i < 50; ++i) {
    const auto playback = Play(SoundType::EndLevel);
    ASSERT_EQ(playback->audioSource->clip()->name(), "first");
    ASSERT_FLOAT_EQ(playback->audioSource->volume(), 0.8f);
  }
}

TEST_F(SoundControllerTest, EveryPlayAndStopIsTraced) {
  engine::TraceCapture trace;
  Play(SoundType::Fire);
  controller->StopSound(SoundType::Fire);
  const auto events = trace.OfKind("sound");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].fields.dump(), R"({"action":"play","type":"Fire"})");
  EXPECT_EQ(events[1].fields.dump(), R"({"action":"stop","type":"Fire"})");
}

// However many sounds are played, only live objects and the latest of each type are remembered,
// and StopSound still finds the latest.
TEST_F(SoundControllerTest, MemoryStaysFlatOverAHundredThousandPlaybacks) {
  soundEvent.someSounds.clear();
  AddSound(SoundType::GetItem, {TestClip("tick", 0.04)});
  AddSound(SoundType::Fire, {TestClip("fire", 4.0)});
  const int objectsBefore = world.ObjectCount();
  int mostRemembered = 0;
  int mostObjects = 0;
  int mostVoices = 0;
  for (int i = 0; i < 100000; ++i) {
    Play(i % 1000 == 0 ? SoundType::Fire : SoundType::GetItem);
    // Each fire is stopped one play after it started, with a clink already played in between.
    if (i % 1000 == 1) controller->StopSound(SoundType::Fire);
    // Five plays share a step and a 0.04 s tick is cleared in its third step, so about 15 ticks
    // are alive at once, well under the limit of 30.
    if (i % 5 == 0) Step();
    mostRemembered = std::max(mostRemembered, controller->RememberedObjectCount());
    mostObjects = std::max(mostObjects, world.ObjectCount() - objectsBefore);
    mostVoices = std::max(mostVoices, backend->VoiceCapacity());
  }
  EXPECT_LE(mostRemembered, 30);
  EXPECT_LE(mostObjects, 30);
  EXPECT_LE(mostVoices, 30);
  const auto lastFire = Play(SoundType::Fire);
  // A newer sound of another type must not hide the fire from the stop that follows.
  Play(SoundType::GetItem);
  controller->StopSound(SoundType::Fire);
  Step();
  EXPECT_FALSE(lastFire);
}

}  // namespace
}  // namespace game
