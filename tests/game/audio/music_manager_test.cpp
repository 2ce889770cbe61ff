// MusicManager: continuous music from random clips, and the playMusic switch.
#include "game/audio/music_manager.h"

#include <set>

#include "audio_fixture.h"
#include "engine/core/scene_object.h"

namespace game {
namespace {

// Steps a music manager and watches its audio source for gaps and for its reaction to the music
// switch. NewManager sets the sound table inside the template, because the manager has already
// registered itself there when Instantiate returns.
class MusicManagerTest : public AudioWorld {
 protected:
  MusicManager& NewManager() {
    MusicManager* created = nullptr;
    world.Instantiate([&](engine::SceneObject& root) {
      root.AddComponent<engine::AudioSource>();
      created = &root.AddComponent<MusicManager>();
      created->soundEventSO = &soundEvent;
    });
    return *created;
  }
};

TEST_F(MusicManagerTest, MusicIsNeverSilentForMoreThanOnePhysicsStep) {
  AddSound(SoundType::MainMelody, {TestClip("tune_a", 0.5), TestClip("tune_b", 0.7)}, 0.4f);
  MusicManager& music = NewManager();
  EXPECT_EQ(soundEvent.musicManager(), &music);
  // One step lets the music start, so that the silence before it is not measured.
  Step();
  int silentRun = 0;
  int longestSilence = 0;
  std::set<std::string> heard;
  // A thousand steps are 20 s, enough for at least 28 clips of 0.7 s or less, so both tunes should
  // turn up.
  for (int step = 0; step < 1000; ++step) {
    Step();
    if (music.audioSource->IsPlaying()) {
      heard.insert(music.audioSource->clip()->name());
      silentRun = 0;
    } else {
      longestSilence = std::max(longestSilence, ++silentRun);
    }
  }
  EXPECT_LE(longestSilence, 1);
  EXPECT_EQ(heard, (std::set<std::string>{"tune_a", "tune_b"}));
  EXPECT_FLOAT_EQ(music.audioSource->volume(), 0.4f);
  // The music goes on by starting clips again, not by the source's loop flag.
  EXPECT_FALSE(music.audioSource->loop());
}

TEST_F(MusicManagerTest, SwitchingMusicOffStopsItAtTheNextStepUntilSwitchedOn) {
  // At 10 s the clip outlasts the roughly 2 s of steps, so silence here can come from the switch
  // alone.
  AddSound(SoundType::MainMelody, {TestClip("tune", 10.0)});
  MusicManager& music = NewManager();
  Step();
  ASSERT_TRUE(music.audioSource->IsPlaying());
  soundEvent.playMusic = false;
  EXPECT_TRUE(music.audioSource->IsPlaying());
  Step();
  EXPECT_FALSE(music.audioSource->IsPlaying());
  Step(100);
  EXPECT_FALSE(music.audioSource->IsPlaying());
  soundEvent.playMusic = true;
  Step();
  EXPECT_TRUE(music.audioSource->IsPlaying());
}

TEST_F(MusicManagerTest, WithoutAMelodyEntryOrClipsTheMusicStaysSilent) {
  AddSound(SoundType::GetItem, {TestClip("clink", 0.3)});
  MusicManager& music = NewManager();
  Step(10);
  EXPECT_FALSE(music.audioSource->IsPlaying());
  // An entry with an empty clip list counts like no entry.
  AddSound(SoundType::MainMelody, {});
  Step(10);
  EXPECT_FALSE(music.audioSource->IsPlaying());
}

}  // namespace
}  // namespace game
