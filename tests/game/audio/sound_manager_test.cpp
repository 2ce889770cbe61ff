// SoundManager: the pool filled at each enabling, reuse of free objects and growth by one, and a
// melody that is only ever one and yields to the music switch and to a music manager.
#include "game/audio/sound_manager.h"

#include <algorithm>

#include "audio_fixture.h"
#include "engine/core/scene_object.h"
#include "engine/core/trace.h"
#include "game/audio/music_manager.h"

namespace game {
namespace {

// Watches a sound manager's object pool through the sound table it registers with. NewManager
// creates a manager with a chosen pool size, requests go through the table, and the tests read the
// pool directly. Its objects sit under a separate parent, so switching the manager off does not
// silence them unless a test arranges it. The melody normally holds the first object, which shifts
// the other sounds by one place.
class SoundManagerTest : public AudioWorld {
 protected:
  SoundManagerTest() {
    AddSound(SoundType::MainMelody, {TestClip("tune", 20.0)}, 0.5f);
    AddSound(SoundType::GetItem, {TestClip("clink", 0.3)});
    parent = &world.CreateObject("Audio");
  }

  SoundManager& NewManager(int count = 10) {
    SoundManager* created = nullptr;
    // The fields are set inside the template because the pool is filled before Instantiate
    // returns, from this count, prefab and parent.
    world.Instantiate([&](engine::SceneObject& root) {
      created = &root.AddComponent<SoundManager>();
      created->deffaultAudioSourcesCount = count;
      created->soundEventSO = &soundEvent;
      created->audioSourcePrefab = PlaybackTemplate();
      created->audioParent = engine::Ref<engine::SceneObject>(parent);
    });
    return *created;
  }

  // Pooled objects whose source is playing the melody's clip.
  int MelodiesPlaying(const SoundManager& manager) const {
    return static_cast<int>(
        std::count_if(manager.audioSourceObjects.begin(), manager.audioSourceObjects.end(), [](const auto& object) {
          // The order matters: empty references are skipped first, and the clip is read only from
          // a source that is playing.
          return object && object->audioSource->IsPlaying() && object->audioSource->clip()->name() == "tune";
        }));
  }

  int BusyCount(const SoundManager& manager) const {
    // Counts the flag and not the sound, so an object left busy after its sound was stopped would
    // show up here.
    return static_cast<int>(std::count_if(manager.audioSourceObjects.begin(), manager.audioSourceObjects.end(),
                                          [](const auto& object) { return object && object->isBusy; }));
  }

  engine::SceneObject* parent = nullptr;
};

TEST_F(SoundManagerTest, FirstEnablingLeavesElevenPooledObjectsOneLoopingTheMelody) {
  SoundManager& manager = NewManager();
  EXPECT_EQ(soundEvent.soundManager(), &manager);
  // Ten default objects and one for the melody make 11, with the melody's at the front.
  ASSERT_EQ(manager.audioSourceObjects.size(), 11u);
  AudioSourceObject& melody = *manager.audioSourceObjects.front();
  EXPECT_TRUE(melody.isBusy);
  EXPECT_TRUE(melody.audioSource->loop());
  EXPECT_EQ(melody.audioSource->clip()->name(), "tune");
  EXPECT_EQ(BusyCount(manager), 1);
  for (const auto& object : manager.audioSourceObjects) EXPECT_EQ(object->sceneObject().parent(), parent);
  // Sixty seconds are three times the 20 s tune, so a playback that did not loop would have ended.
  runtime.RunFor(60.0);
  EXPECT_TRUE(melody.isBusy);  // a looping playback keeps its object for good
}

TEST_F(SoundManagerTest, SoundsReuseFreeObjectsInPoolOrder) {
  SoundManager& manager = NewManager();
  soundEvent.ButtonClick();
  // Object 0 is held by the melody, so the first free one is object 1.
  EXPECT_TRUE(manager.audioSourceObjects[1]->isBusy);
  EXPECT_EQ(manager.audioSourceObjects[1]->audioSource->clip()->name(), "clink");
  // Twenty steps are 0.4 s, past the 0.3 s clink, so the object is free again and the next sound
  // gets it.
  Step(20);
  EXPECT_FALSE(manager.audioSourceObjects[1]->isBusy);
  soundEvent.SomeSoundPlay(SoundType::GetItem);
  EXPECT_TRUE(manager.audioSourceObjects[1]->isBusy);
  EXPECT_EQ(manager.audioSourceObjects.size(), 11u);
}

TEST_F(SoundManagerTest, ABusyPoolGrowsByExactlyOneAndPlaysOnTheNewObject) {
  // Two default objects and the melody's make three. Two clinks fill the pool without growth, and
  // the third makes it four.
  SoundManager& manager = NewManager(2);
  soundEvent.SomeSoundPlay(SoundType::GetItem);
  soundEvent.SomeSoundPlay(SoundType::GetItem);
  ASSERT_EQ(manager.audioSourceObjects.size(), 3u);
  ASSERT_EQ(BusyCount(manager), 3);
  soundEvent.SomeSoundPlay(SoundType::GetItem);
  ASSERT_EQ(manager.audioSourceObjects.size(), 4u);
  EXPECT_TRUE(manager.audioSourceObjects.back()->isBusy);
  EXPECT_TRUE(manager.audioSourceObjects.back()->audioSource->IsPlaying());
}

TEST_F(SoundManagerTest, EveryEnablingAddsTheDefaultCountButNeverASecondMelody) {
  SoundManager& manager = NewManager();
  manager.sceneObject().SetActive(false);
  manager.sceneObject().SetActive(true);
  // The second enabling adds ten to the 11 already there. The melody never stopped, because its
  // object hangs under the separate parent, so no new one is started.
  EXPECT_EQ(manager.audioSourceObjects.size(), 21u);
  EXPECT_EQ(BusyCount(manager), 1);
  EXPECT_EQ(MelodiesPlaying(manager), 1);
}

TEST_F(SoundManagerTest, AMelodySilencedWithItsPoolComesBackOnceAtTheNextEnablingAndOneShotsStillEnd) {
  SoundManager* created = nullptr;
  world.Instantiate([&](engine::SceneObject& root) {
    created = &root.AddComponent<SoundManager>();
    created->deffaultAudioSourcesCount = 1;
    created->soundEventSO = &soundEvent;
    created->audioSourcePrefab = PlaybackTemplate();
    created->audioParent = engine::Ref<engine::SceneObject>(&root);  // the pool switches off with it
  });
  SoundManager& manager = *created;
  // The pool hangs under the manager here, so this silences the melody too, and the next enabling
  // has to bring it back.
  manager.sceneObject().SetActive(false);
  manager.sceneObject().SetActive(true);
  Step();
  EXPECT_EQ(MelodiesPlaying(manager), 1);
  soundEvent.ButtonClick();
  // Fifty steps are 1 s, well past the 0.3 s click, so the one busy object left is the melody's.
  Step(50);
  EXPECT_EQ(MelodiesPlaying(manager), 1);
  EXPECT_EQ(BusyCount(manager), 1);  // the click played once and freed its object
}

TEST_F(SoundManagerTest, TheMelodyIsLeftToARegisteredMusicManager) {
  // Registered before the sound manager is enabled, so no melody object is ever made and the pool
  // has 10 instead of 11.
  soundEvent.SetMusicManager(world.CreateObject("Music").AddComponent<MusicManager>());
  SoundManager& manager = NewManager();
  Step(10);
  EXPECT_EQ(MelodiesPlaying(manager), 0);
  EXPECT_EQ(manager.audioSourceObjects.size(), 10u);
}

TEST_F(SoundManagerTest, AMusicManagerRegisteredLaterTakesTheMusicOverAtTheNextStep) {
  SoundManager& manager = NewManager();
  ASSERT_EQ(MelodiesPlaying(manager), 1);
  // The capture starts after the melody does, so the first sound event it holds is the stop and
  // not the play.
  engine::TraceCapture trace;
  soundEvent.SetMusicManager(world.CreateObject("Music").AddComponent<MusicManager>());
  Step();
  EXPECT_EQ(MelodiesPlaying(manager), 0);
  // Giving up the music also frees the melody's object for other sounds.
  EXPECT_EQ(BusyCount(manager), 0);
  EXPECT_EQ(trace.OfKind("sound").at(0).fields.dump(), R"({"action":"stop","type":"MainMelody"})");
}

TEST_F(SoundManagerTest, MusicOffStopsTheMelodyAtTheNextStepAndMusicOnBringsItBack) {
  SoundManager& manager = NewManager();
  soundEvent.playMusic = false;
  Step();
  EXPECT_EQ(MelodiesPlaying(manager), 0);
  // Two more seconds show that the melody does not restart while the switch is off.
  Step(100);
  EXPECT_EQ(MelodiesPlaying(manager), 0);
  soundEvent.playMusic = true;
  Step();
  EXPECT_EQ(MelodiesPlaying(manager), 1);
  // One busy object means the stopped melody did not leave its old one marked as busy.
  EXPECT_EQ(BusyCount(manager), 1);
}

TEST_F(SoundManagerTest, WithMusicOffAtTheStartTheMelodyWaitsUntilItIsSwitchedOn) {
  // Switched off before the manager exists, so its first enabling must hold the melody back.
  soundEvent.playMusic = false;
  SoundManager& manager = NewManager();
  Step(5);
  EXPECT_EQ(MelodiesPlaying(manager), 0);
  soundEvent.playMusic = true;
  Step();
  EXPECT_EQ(MelodiesPlaying(manager), 1);
}

TEST_F(SoundManagerTest, AskingForATypeWithoutEntryStillTakesAnObjectButPlaysNothing) {
  // With no default objects the pool holds just the melody's busy one, so the request has to add a
  // second.
  SoundManager& manager = NewManager(0);
  ASSERT_EQ(manager.audioSourceObjects.size(), 1u);
  soundEvent.SomeSoundPlay(SoundType::Destruction);
  EXPECT_EQ(manager.audioSourceObjects.size(), 2u);
  // With no entry to play, the new object is not marked busy and stays free for the next request.
  EXPECT_FALSE(manager.audioSourceObjects.back()->isBusy);
}

TEST_F(SoundManagerTest, TheLastManagerCreatedIsTheOneTheTableUses) {
  NewManager();
  // The first manager is still alive; the newer one simply takes its place in the table.
  SoundManager& second = NewManager(1);
  EXPECT_EQ(soundEvent.soundManager(), &second);
}

TEST(SoundEventWithoutManagers, RequestsAreSkipped) {
  // A bare table without a world: requests must return quietly while no manager is registered.
  SoundEvent table;
  table.ButtonClick();
  table.SomeSoundPlay(SoundType::GetItem);
  table.PlayMusic();
  EXPECT_EQ(table.soundManager(), nullptr);
  EXPECT_EQ(table.musicManager(), nullptr);
}

}  // namespace
}  // namespace game
