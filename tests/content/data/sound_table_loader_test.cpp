// The sound table file: the shipped one loads whole, and every authoring mistake is named by line.
#include "content/data/sound_table_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "content/data/data_fixture.h"

namespace content {
namespace {

using testing::DataFixtureFolder;

// The library is synthesized once, on the first call, and every test in the file shares that one
// const object, so no test can alter it for the next.
const SoundLibrary& Library() {
  static const SoundLibrary library = SoundLibrary::Synthesize();
  return library;
}

constexpr std::string_view kSmallTable = R"(playMusic = false
playSound = true

[[someSounds]]
soundType = "GetItem"
soundVolume = 0.8
audioClip = ["clink_1", "clink_2"]

[[someSounds]]
soundType = "Fire"
soundVolume = 1
audioClip = []
)";

TEST(SoundTableLoader, ShippedTableGivesEveryTypeItsClips) {
  const SoundTableLoadResult result = LoadSoundTable(DataSource::Folder(testing::ShippedDataFolder()), Library());
  ASSERT_TRUE(result.errors.empty()) << result.errors.front();
  // The optional may be dereferenced only because the assertion above ends the test when there are
  // errors.
  const game::SoundEvent& table = *result.soundEvent;
  EXPECT_TRUE(table.playMusic);
  for (const game::SoundType type : game::kAllSoundTypes) {
    const game::SomeSound* sound = table.Find(type);
    ASSERT_NE(sound, nullptr) << game::SoundTypeName(type);
    EXPECT_FALSE(sound->audioClip.empty()) << game::SoundTypeName(type);
  }
  // These two counts follow the shipped file, so adding or removing a melody or pickup clip there
  // means changing them here.
  EXPECT_EQ(table.Find(game::SoundType::MainMelody)->audioClip.size(), 3u);
  EXPECT_EQ(table.Find(game::SoundType::GetItem)->audioClip.size(), 3u);
}

TEST(SoundTableLoader, ReadsSwitchesVolumesAndClipsInOrder) {
  DataFixtureFolder folder;
  folder.Write(kSoundsFileName, kSmallTable);
  const SoundTableLoadResult result = LoadSoundTable(DataSource::Folder(folder.path()), Library());
  ASSERT_TRUE(result.errors.empty()) << result.errors.front();
  const game::SoundEvent& table = *result.soundEvent;
  EXPECT_FALSE(table.playMusic);
  ASSERT_EQ(table.someSounds.size(), 2u);
  EXPECT_EQ(table.someSounds[0].soundType, game::SoundType::GetItem);
  EXPECT_FLOAT_EQ(table.someSounds[0].soundVolume, 0.8f);
  ASSERT_EQ(table.someSounds[0].audioClip.size(), 2u);
  EXPECT_EQ(table.someSounds[0].audioClip[1]->name(), "clink_2");
  EXPECT_TRUE(table.someSounds[1].audioClip.empty());  // a deliberately silent sound
}

TEST(SoundTableLoader, EveryMistakeIsReportedWithFileLineAndField) {
  struct Case {
    std::string_view from;
    std::string_view to;
    std::string_view message;  // the expected message after "<file>:"
  };
  const Case cases[] = {
      {R"("GetItem")", R"("GotItem")", "5: field 'someSounds[0].soundType': unknown sound type 'GotItem'"},
      {"0.8", "1.5", "6: field 'someSounds[0].soundVolume': must be a volume from 0 to 1, found 1.5"},
      {R"("clink_2")", R"("clonk")", "7: field 'someSounds[0].audioClip': no clip is named 'clonk'"},
      {R"("clink_2")", "2", "7: field 'someSounds[0].audioClip': entry 2 must be a clip name in quotes"},
      {"playMusic = false", "playMusic = 0", "1: field 'playMusic': expected true or false, found a whole number"},
      {"playMusic = false", "", "1: field 'playMusic': missing; add it as true or false"},
      {"soundVolume = 1\n", "", "9: field 'someSounds[1].soundVolume': missing"},
      {"soundVolume = 1\n", "soundVolume = 1\nloop = true\n", "12: field 'someSounds[1].loop': unknown field"},
      {"playSound = true", "playSound = true\nplaySounds = true", "3: field 'playSounds': unknown field"},
      {R"("Fire")", R"("GetItem")", "10: field 'someSounds[1].soundType': 'GetItem' already has an entry at line 5"},
      {"soundVolume = 0.8", "soundVolume = = 0.8", "6: syntax error"},
  };
  for (const Case& c : cases) {
    DataFixtureFolder folder;
    folder.Write(kSoundsFileName, kSmallTable);
    folder.Replace(kSoundsFileName, c.from, c.to);
    const SoundTableLoadResult result = LoadSoundTable(DataSource::Folder(folder.path()), Library());
    EXPECT_FALSE(result.soundEvent.has_value()) << c.message;
    // Exactly one error is wanted, so a mistake must not set off follow-up reports. The message is
    // built when the count is wrong, which includes zero, hence the check before reading the first
    // error.
    ASSERT_EQ(result.errors.size(), 1u) << c.message << "\nfirst: " << (result.errors.empty() ? "" : result.errors[0]);
    const std::string expected = (folder.path() / kSoundsFileName).string() + ":" + std::string(c.message);
    // Only the start of the error is compared, so wording after the expected part, such as the
    // details of a syntax error, may change freely.
    EXPECT_EQ(result.errors[0].substr(0, expected.size()), expected);
  }
}

TEST(SoundTableLoader, MissingFileSaysWhereItLooked) {
  DataFixtureFolder folder;
  const SoundTableLoadResult result = LoadSoundTable(DataSource::Folder(folder.path() / "nowhere"), Library());
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_NE(result.errors[0].find("nowhere/sounds.toml: cannot read the file"), std::string::npos) << result.errors[0];
}

}  // namespace
}  // namespace content
