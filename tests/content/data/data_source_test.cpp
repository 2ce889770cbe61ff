// Tests of the data sources: the built-in files are the data folder's, byte for byte, and load; given texts load too.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/data/built_in_data.h"
#include "content/data/data_source.h"
#include "content/data/game_data_loader.h"
#include "data_fixture.h"

namespace content {
namespace {

using ::testing::HasSubstr;

TEST(BuiltInData, HoldsEveryFileOfTheDataFolderByteForByte) {
  // Counts the files compared, because a folder without any .toml file would otherwise pass
  // without a single check. The final expectation asks for at least four.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(testing::ShippedDataFolder())) {
    if (entry.path().extension() != ".toml") continue;
    ++files;
    // Binary mode keeps line endings as they are on disk, which a byte for byte comparison needs.
    std::ifstream stream(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    const auto builtIn = BuiltInDataFile(entry.path().filename().string());
    // ASSERT rather than EXPECT, since the next line dereferences the result.
    ASSERT_TRUE(builtIn) << entry.path().filename() << " is not built in";
    EXPECT_EQ(*builtIn, text.str()) << entry.path().filename();
  }
  EXPECT_GE(files, 4);
}

TEST(BuiltInData, LoadsWithoutAProblemAndNamesItsFilesAsBuiltIn) {
  const DataSource source = DataSource::BuiltIn();
  const GameDataLoadResult result = LoadGameData(source);
  EXPECT_THAT(result.errors, ::testing::IsEmpty());
  EXPECT_TRUE(result.data);
  EXPECT_EQ(source.NameOf("levels.toml"), "built-in levels.toml");
}

TEST(BuiltInData, AFileThatIsNotBuiltInIsReportedWithTheWayOut) {
  std::vector<std::string> errors;
  // Read signals the failure twice, by a false result and by one message added to errors, whereas
  // BuiltInDataFile below gives only the empty result.
  EXPECT_FALSE(DataSource::BuiltIn().Read("weather.toml", errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], HasSubstr("built-in weather.toml: is not built into this program"));
  EXPECT_FALSE(BuiltInDataFile("weather.toml"));
}

TEST(TextsData, LoadsTheGivenTextsAndNamesAMissingOneByItsLocation) {
  std::map<std::string, std::string, std::less<>> files;
  for (const char* name : {kLevelsFileName, kItemsFileName, kMetalColorsFileName}) {
    // Uses the built-in texts as known valid input; the dereference relies on all three names
    // being built in.
    files.emplace(name, std::string(*BuiltInDataFile(name)));
  }
  EXPECT_TRUE(LoadGameData(DataSource::Texts(files, "pasted")).data);

  // Only the items are taken away. ElementsAre with a single matcher then demands exactly one
  // error, so the two remaining files must not add problems of their own.
  files.erase(kItemsFileName);
  const GameDataLoadResult result = LoadGameData(DataSource::Texts(files, "pasted"));
  EXPECT_FALSE(result.data);
  EXPECT_THAT(result.errors, ::testing::ElementsAre(HasSubstr("pasted items.toml: was not given")));
}

}  // namespace
}  // namespace content
