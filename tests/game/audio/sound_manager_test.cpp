// SoundManager: the pool filled at each enabling, reuse of free objects and growth by one.
#include "game/audio/sound_manager.h"

#include <algorithm>

#include "audio_fixture.h"
#include "engine/core/scene_object.h"

namespace game {
namespace {

class SoundManagerTest : public AudioWorld {
 protected:
  SoundManagerTest() {
    AddSound(SoundType::MainMelody, {TestClip("tune", 20.0)}, 0.5f);
    AddSound(SoundType::GetItem, {TestClip("clink", 0.3)});
    parent = &world.CreateObject("Audio");
  }

  SoundManager& NewManager(int count = 10) {
    SoundManager* created = nullptr;
    world.Instantiate([&](engine::SceneObject& root) {
      created = &root.AddComponent<SoundManager>();
      created->deffaultAudioSourcesCount = count;
      created->soundEventSO = &soundEvent;
      created->audioSourcePrefab = PlaybackTemplate();
      created->audioParent = engine::Ref<engine::SceneObject>(parent);
    });
    return *created;
  }

  int BusyCount(const SoundManager& manager) const {
    return static_cast<int>(std::count_if(manager.audioSourceObjects.begin(), manager.audioSourceObjects.end(),
                                          [](const auto& object) { return object && object->isBusy; }));
  }

  engine::SceneObject* parent = nullptr;
};

TEST_F(SoundManagerTest, FirstEnablingLeavesElevenPooledObjectsOneLoopingTheMelody) {
  SoundManager& manager = NewManager();
  EXPECT_EQ(soundEvent.soundManager(), &manager);
  ASSERT_EQ(manager.audioSourceObjects.size(), 11u);
  AudioSourceObject& melody = *manager.audioSourceObjects.front();
  EXPECT_TRUE(melody.isBusy);
  EXPECT_TRUE(melody.audioSource->loop());
  EXPECT_EQ(melody.audioSource->clip()->name(), "tune");
  EXPECT_EQ(BusyCount(manager), 1);
  for (const auto& object : manager.audioSourceObjects) EXPECT_EQ(object->sceneObject().parent(), parent);
  runtime.RunFor(60.0);
  EXPECT_TRUE(melody.isBusy);  // a looping playback keeps its object for good
}

TEST_F(SoundManagerTest, SoundsReuseFreeObjectsInPoolOrder) {
  SoundManager& manager = NewManager();
  soundEvent.ButtonClick();
  EXPECT_TRUE(manager.audioSourceObjects[1]->isBusy);
  EXPECT_EQ(manager.audioSourceObjects[1]->audioSource->clip()->name(), "clink");
  Step(20);
  EXPECT_FALSE(manager.audioSourceObjects[1]->isBusy);
  soundEvent.SomeSoundPlay(SoundType::GetItem);
  EXPECT_TRUE(manager.audioSourceObjects[1]->isBusy);
  EXPECT_EQ(manager.audioSourceObjects.size(), 11u);
}

TEST_F(SoundManagerTest, ABusyPoolGrowsByExactlyOneAndPlaysOnTheNewObject) {
  SoundManager& manager = NewManager(2);
  soundEvent.SomeSoundPlay(SoundType::GetItem);
  soundEvent.SomeSoundPlay(SoundType::GetItem);
  ASSERT_EQ(manager.audioSourceObjects.size(), 3u);
  ASSERT_EQ(BusyCount(manager), 3);
  soundEvent.SomeSoundPlay(SoundType::GetItem);
  ASSERT_EQ(manager.audioSourceObjects.size(), 4u);
  EXPECT_TRUE(manager.audioSourceObjects.back()->isBusy);
  EXPECT_TRUE(manager.audioSourceObjects.back()->audioSource->isPlaying());
}

TEST_F(SoundManagerTest, EveryEnablingAddsTheDefaultCountAndAsksForTheMelodyAgain) {
  SoundManager& manager = NewManager();
  manager.sceneObject().SetActive(false);
  manager.sceneObject().SetActive(true);
  EXPECT_EQ(manager.audioSourceObjects.size(), 21u);  // the melody took a free object this time
  EXPECT_EQ(BusyCount(manager), 2);
}

TEST_F(SoundManagerTest, AskingForATypeWithoutEntryStillTakesAnObjectButPlaysNothing) {
  SoundManager& manager = NewManager(0);
  ASSERT_EQ(manager.audioSourceObjects.size(), 1u);
  soundEvent.SomeSoundPlay(SoundType::Destruction);
  EXPECT_EQ(manager.audioSourceObjects.size(), 2u);
  EXPECT_FALSE(manager.audioSourceObjects.back()->isBusy);
}

TEST_F(SoundManagerTest, TheLastManagerCreatedIsTheOneTheTableUses) {
  NewManager();
  SoundManager& second = NewManager(1);
  EXPECT_EQ(soundEvent.soundManager(), &second);
}

TEST(SoundEventWithoutManagers, RequestsAreSkipped) {
  SoundEvent table;
  table.ButtonClick();
  table.SomeSoundPlay(SoundType::GetItem);
  table.PlayMusic();
  EXPECT_EQ(table.soundManager(), nullptr);
  EXPECT_EQ(table.musicManager(), nullptr);
}

}  // namespace
}  // namespace game
