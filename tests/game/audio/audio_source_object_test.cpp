// AudioSourceObject: the loop rule, the busy flag and what an empty entry does.
#include "game/audio/audio_source_object.h"

#include "audio_fixture.h"
#include "engine/core/scene_object.h"
#include "game/shared/sound_type.h"

namespace game {
namespace {

// Checks the sound type helpers and how one playback object treats its source. The object tests
// make an object from a template, call PlaySound with an entry, and step the world to see when the
// busy flag, loop flag and volume change. Timing is counted in steps of 0.02 s.
TEST(SoundType, OnlyMainMelodyConveyorAndMeltingLoop) {
  for (const SoundType type : kAllSoundTypes) {
    const bool loops = type == SoundType::MainMelody || type == SoundType::Conveyor || type == SoundType::Melting;
    EXPECT_EQ(IsLoopingSoundType(type), loops) << SoundTypeName(type);
    EXPECT_EQ(ParseSoundType(SoundTypeName(type)), type);
  }
  EXPECT_FALSE(IsLoopingSoundType(static_cast<SoundType>(32)));
  EXPECT_FALSE(IsLoopingSoundType(static_cast<SoundType>(-1)));
  // A value without a name is still printable, as its number.
  EXPECT_EQ(SoundTypeName(static_cast<SoundType>(42)), "SoundType(42)");
  EXPECT_EQ(ParseSoundType("getItem"), std::nullopt);
}

class AudioSourceObjectTest : public AudioWorld {
 protected:
  AudioSourceObject& NewObject() { return *world.Instantiate(PlaybackTemplate()).GetComponent<AudioSourceObject>(); }
};

TEST_F(AudioSourceObjectTest, StaysBusyUntilTheFirstStepItsSourceIsSilent) {
  AudioSourceObject& object = NewObject();
  // PlaySound takes the entry by pointer, so the tests keep it in a local that outlives the steps.
  const SomeSound sound{SoundType::ButtonMelt, 0.5f, {TestClip("tap", 0.1)}};
  object.PlaySound(&sound);
  EXPECT_TRUE(object.isBusy);
  EXPECT_FALSE(object.audioSource->loop());
  EXPECT_FLOAT_EQ(object.audioSource->volume(), 0.5f);
  // The 0.1 s clip lasts five steps. The flag falls at the sixth, the first to start with a silent
  // source.
  Step(5);
  EXPECT_TRUE(object.isBusy);  // the clip ended in this frame's audio time
  Step();
  EXPECT_FALSE(object.isBusy);
}

TEST_F(AudioSourceObjectTest, LoopingTypeSetsTheLoopFlagForGood) {
  AudioSourceObject& object = NewObject();
  const SomeSound melt{SoundType::Melting, 1.0f, {TestClip("bubbles", 0.1)}};
  const SomeSound tap{SoundType::ButtonMelt, 1.0f, {TestClip("tap", 0.1)}};
  object.PlaySound(&melt);
  // Fifty steps are 1 s, ten times the clip's length, so it is looping that keeps the object busy.
  Step(50);
  EXPECT_TRUE(object.isBusy);
  // A pooled object that has once looped will also loop a later one-shot type.
  object.PlaySound(&tap);
  EXPECT_TRUE(object.audioSource->loop());  // never cleared
}

TEST_F(AudioSourceObjectTest, NoEntryOrNoClipsPlaysNothingAndSetsNoBusyFlag) {
  AudioSourceObject& object = NewObject();
  const SomeSound empty{SoundType::Fire, 1.0f, {}};
  // A null entry and an entry without clips end the same way: no playback and no busy flag, so the
  // object stays free.
  object.PlaySound(nullptr);
  EXPECT_FALSE(object.isBusy);
  object.PlaySound(&empty);
  EXPECT_FALSE(object.isBusy);
  EXPECT_FALSE(object.audioSource->IsPlaying());
}

TEST_F(AudioSourceObjectTest, WithSoundsOffItPlaysSilentlyAndFollowsTheSwitchWhilePlaying) {
  AudioSourceObject& object = NewObject();
  object.soundEventSO = &soundEvent;
  soundEvent.playSound = false;
  const SomeSound hum{SoundType::Conveyor, 0.6f, {TestClip("hum", 0.1)}};
  // The switch mutes the volume and does not prevent playback, so the object is busy as usual.
  object.PlaySound(&hum);
  EXPECT_TRUE(object.audioSource->IsPlaying()) << "it keeps its time, so the stage's waits do not change";
  EXPECT_TRUE(object.isBusy);
  EXPECT_FLOAT_EQ(object.audioSource->volume(), 0.0f);
  // The switch is followed as the world steps, so the entry's volume of 0.6 is back after the next
  // one.
  soundEvent.playSound = true;
  Step();
  EXPECT_FLOAT_EQ(object.audioSource->volume(), 0.6f);
  soundEvent.playSound = false;
  Step();
  EXPECT_FLOAT_EQ(object.audioSource->volume(), 0.0f);
}

TEST_F(AudioSourceObjectTest, TemplateWithoutAnAudioSourceGetsOne) {
  engine::SceneObject& bare =
      world.Instantiate([](engine::SceneObject& root) { root.AddComponent<AudioSourceObject>(); });
  auto* object = bare.GetComponent<AudioSourceObject>();
  ASSERT_NE(object->audioSource, nullptr);
  // The added source is a normal component of the same object, not a private one.
  EXPECT_EQ(object->audioSource, bare.GetComponent<engine::AudioSource>());
}

}  // namespace
}  // namespace game
