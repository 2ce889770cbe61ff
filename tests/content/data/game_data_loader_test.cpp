// Tests of the data loader: a valid folder loads, and each broken file gives its file:line:field message.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/data/data_file_reader.h"
#include "content/data/game_data_loader.h"
#include "data_fixture.h"

namespace content {
namespace {

using testing::DataFixtureFolder;

// Puts a line break before each entry, so a list of errors starts below the assertion's own text.
// An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

TEST(GameDataLoader, ValidFolderFillsEveryRecord) {
  DataFixtureFolder folder;
  const GameDataLoadResult result = LoadGameData(DataSource::Folder(folder.path()));
  // The errors are checked before the data so that a rejected fixture prints its messages. Both
  // checks are ASSERTs because the reference below needs a value to refer to.
  ASSERT_TRUE(result.errors.empty()) << Joined(result.errors);
  ASSERT_TRUE(result.data.has_value());
  const GameData& data = *result.data;
  EXPECT_EQ(data.levelSettings.increaseEachLevel, 3);
  EXPECT_EQ(data.levelSettings.conveyorSpeedIncreaser, 0.25f);
  EXPECT_EQ(data.levelBaseSettings.maxConveyorSpeed, 6.0f);
  EXPECT_EQ(data.levelBaseSettings.hummerShotMaximalPerfectZone, 60.0f);
  EXPECT_EQ(data.oneMetalItemsCount, 20);
  // Two Copper items and one Coin for each of the other eight metals make 10. The Pan is expected
  // at index 1, so records must keep the order of the file.
  ASSERT_EQ(data.metalItems.metalItemPrefabInfos.size(), 10u);
  const game::MetalItemPrefabInfo& pan = data.metalItems.metalItemPrefabInfos[1];
  EXPECT_EQ(pan.metalType, game::MetalType::Copper);
  EXPECT_EQ(pan.itemType, game::ItemType::Pan);
  EXPECT_EQ(pan.kilograms, 1.5f);
  EXPECT_EQ(pan.prefab, "CopperPan");
  // The fixture colours only Copper and Zinc, so this also shows that a metal without a colour of
  // its own does not stop the load.
  ASSERT_EQ(data.metalColors.fusionColors.size(), 2u);
  EXPECT_EQ(data.metalColors.fusionColors[1].metalType, game::MetalType::Zinc);
  EXPECT_EQ(data.metalColors.fusionColors[1].color, engine::Color(0.6f, 0.7f, 0.8f, 1.0f));
  EXPECT_EQ(data.metalColors.defaultColor, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST(GameDataLoader, IntegersAreAcceptedWhereNumbersAreExpected) {
  DataFixtureFolder folder;
  // TOML keeps integers and floats as separate types, so 12 and 12.0 reach the loader as different
  // kinds of value. Both a single field and the channels of a colour array have to accept the
  // integer form.
  folder.Replace(kLevelsFileName, "baseWeight = 10.0", "baseWeight = 12");
  folder.Replace(kMetalColorsFileName, "[0.5, 0.5, 0.5, 1.0]", "[0, 1, 0, 1]");
  const GameDataLoadResult result = LoadGameData(DataSource::Folder(folder.path()));
  ASSERT_TRUE(result.data.has_value()) << Joined(result.errors);
  EXPECT_EQ(result.data->levelBaseSettings.baseWeight, 12.0f);
  EXPECT_EQ(result.data->metalColors.defaultColor, engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST(GameDataLoader, ValuesExactlyOnTheirLimitsAreValid) {
  DataFixtureFolder folder;
  // A weight cap equal to its base; as many items per metal as Copper has shapes (one of each);
  // and one pass of every metal's delivery (3 kg) weighing exactly that cap.
  folder.Replace(kLevelsFileName, "baseWeight = 10.0", "baseWeight = 3");
  // The base is lowered to 3 first and the cap then set to the same 3, since a cap below its base
  // is an error and an equal one is not.
  folder.Replace(kLevelsFileName, "maximumWeight = 20.0", "maximumWeight = 3");
  // Two items give Copper one Coin and one Pan, 2 x 1.5 = 3 kg, and give each one-shape metal two
  // Coins, also 3 kg. One item fewer would be below Copper's two shapes.
  folder.Replace(kLevelsFileName, "oneMetalItemsCount = 20", "oneMetalItemsCount = 2");
  const GameDataLoadResult result = LoadGameData(DataSource::Folder(folder.path()));
  ASSERT_TRUE(result.data.has_value()) << Joined(result.errors);
  EXPECT_EQ(result.data->levelBaseSettings.maximumWeight, 3.0f);
  EXPECT_EQ(result.data->oneMetalItemsCount, 2);
}

// One way to spoil the valid fixture and the errors that must follow. A case either replaces text
// through from and to, or sets putInPlace, and then from and to are not looked at.
struct BrokenFile {
  // Also becomes the test's name once spaces and hyphens are dropped, so it must be unique among
  // the cases and otherwise hold only letters and digits.
  const char* what;
  const char* file;
  const char* from;  // text of the valid fixture to replace
  // A std::string rather than a pointer, because one case builds its replacement with Repeated and
  // the text has to outlive that call.
  std::string to;
  std::vector<std::string> messages;  // each error must begin with "<folder>/" + one of these, in order
  void (*putInPlace)(const std::filesystem::path& file) = nullptr;  // instead of the text: something else
};

// GoogleTest finds this function by its name and argument types and uses it to show the parameter.
// Without it, the struct would be printed as raw bytes, pointers included.
void PrintTo(const BrokenFile& broken, std::ostream* out) { *out << broken.what; }

// Node's file system, under the web build, makes an ordinary file instead.
void PutFifo(const std::filesystem::path& file) {
  // The file type is checked as well as the return value, because mkfifo may report success and
  // still leave an ordinary file. GTEST_SKIP returns only from this function, so the test that
  // calls it has to ask IsSkipped itself.
  if (::mkfifo(file.c_str(), 0600) != 0 || !std::filesystem::is_fifo(file))
    GTEST_SKIP() << "this file system cannot make a FIFO";
}
// /dev/zero never reaches an end of file, so a loader that simply read to the end would not
// return. The expected message names a character device, which means the type is taken from the
// link's target and not from the link.
void PutEndlessDevice(const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); }
void PutFolder(const std::filesystem::path& file) { std::filesystem::create_directory(file); }
void PutHugeFile(const std::filesystem::path& file) {
  // The limit's worth of '#' plus one line break is a single byte too many: 1048576 + 1 = 1048577,
  // the size the message quotes. The whole content is one TOML comment, so it holds no syntax
  // error that could be reported instead.
  std::ofstream(file) << std::string(kMaxDataFileBytes, '#') << "\n";
}

// Builds the ten extra Gold entries of the case with more colours than metals. They replace the
// colour line of the Zinc entry, so the file ends up with 2 + 10 = 12 entries against the 9
// allowed.
std::string Repeated(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// Adds nothing to the base class; it exists to tie the parameter type to the suite name that
// TEST_P and the instantiation share.
class GameDataLoaderBrokenFile : public ::testing::TestWithParam<BrokenFile> {};

// Each case gets a fresh folder, breaks exactly one file in it, loads the whole folder and
// compares the complete list of errors, so a problem that is missed and a follow-up error that
// should not appear both fail the case.
TEST_P(GameDataLoaderBrokenFile, IsRejectedWithItsFileLineAndField) {
  const BrokenFile& broken = GetParam();
  DataFixtureFolder folder;
  if (broken.putInPlace != nullptr) {
    // The valid file has to go first: mkfifo, create_symlink and create_directory cannot put
    // something new under a name that an ordinary file still holds.
    std::filesystem::remove(folder.path() / broken.file);
    broken.putInPlace(folder.path() / broken.file);
    // A skip inside putInPlace does not end this function. Going on would load a folder whose file
    // is not the kind the case is about.
    if (IsSkipped()) return;
  } else {
    folder.Replace(broken.file, broken.from, broken.to);
  }

  const GameDataLoadResult result = LoadGameData(DataSource::Folder(folder.path()));

  EXPECT_FALSE(result.data.has_value());
  // The counts must match before the loop indexes both lists. This also pins what is left unsaid:
  // the twelve colour entries give one error for their number, although the Zinc entry has lost
  // its colour and Gold is repeated.
  ASSERT_EQ(result.errors.size(), broken.messages.size()) << Joined(result.errors);
  for (std::size_t i = 0; i < broken.messages.size(); ++i) {
    // Errors begin with the folder's path, which differs on each run, so the expected text is put
    // together here. generic_string writes forward slashes on every platform.
    const std::string expected = (folder.path() / broken.messages[i]).generic_string();
    // rfind with position 0 can match only at the very start, so it returns 0 when the error
    // begins with the expected text and npos otherwise. Cases may therefore stop early, as the
    // syntax error case does after the line number, and leave the parser's wording open.
    EXPECT_EQ(result.errors[i].rfind(expected, 0), 0u)
        << "expected: " << expected << "\nactual:   " << result.errors[i];
  }
}

// The line numbers follow from the fixture texts, and a missing field is reported at its table's
// header. In the case with the too light delivery, 20 items over Copper's 2 shapes are 10 of each,
// 10 x 2 x 1.5 = 30 kg against 40. Each further pair adds 3 kg, so 14 pairs, or 28 items, are the
// least that reach 40. The case for a metal without items turns Wolfram's Coin into a Lithium Pan,
// because a second Lithium Coin would be a repeated kind instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameDataLoaderBrokenFile,
    ::testing::Values(
        BrokenFile{"step length 0",
                   "levels.toml",
                   "increaseEachLevel = 3",
                   "increaseEachLevel = 0",
                   {"levels.toml:2: field 'levelSettings.increaseEachLevel': must be from 1 to 1000 levels per "
                    "difficulty step, found 0"}},
        BrokenFile{"negative step length",
                   "levels.toml",
                   "increaseEachLevel = 3",
                   "increaseEachLevel = -2",
                   {"levels.toml:2: field 'levelSettings.increaseEachLevel': must be from 1 to 1000"}},
        BrokenFile{"fractional step length",
                   "levels.toml",
                   "increaseEachLevel = 3",
                   "increaseEachLevel = 3.5",
                   {"levels.toml:2: field 'levelSettings.increaseEachLevel': expected a whole number, found a "
                    "decimal number"}},
        BrokenFile{"number as text",
                   "levels.toml",
                   "baseWeight = 10.0",
                   "baseWeight = \"ten\"",
                   {"levels.toml:11: field 'levelBaseSettings.baseWeight': expected a number, found a string"}},
        BrokenFile{"missing field",
                   "levels.toml",
                   "maximumWeight = 20.0\n",
                   "",
                   {"levels.toml:9: field 'levelBaseSettings.maximumWeight': missing; add it as a number"}},
        BrokenFile{"weight cap below base",
                   "levels.toml",
                   "maximumWeight = 20.0",
                   "maximumWeight = 8",
                   {"levels.toml:12: field 'levelBaseSettings.maximumWeight': cap 8 is below baseWeight 10"}},
        BrokenFile{"record default conveyor cap",
                   "levels.toml",
                   "maxConveyorSpeed = 6.0",
                   "maxConveyorSpeed = 0.0",
                   {"levels.toml:14: field 'levelBaseSettings.maxConveyorSpeed': cap 0 is below baseConveyorSpeed 3"}},
        BrokenFile{"frozen hammer bar",
                   "levels.toml",
                   "baseHummerShotSpeed = 0.6",
                   "baseHummerShotSpeed = 0",
                   {"levels.toml:19: field 'levelBaseSettings.baseHummerShotSpeed': must be greater than 0, or the "
                    "hammer bar's marker stands still"}},
        BrokenFile{"inverted perfect zone",
                   "levels.toml",
                   "pourMinimalPerfectZone = 75.0",
                   "pourMinimalPerfectZone = 95.0",
                   {"levels.toml:16: field 'levelBaseSettings.pourMaximalPerfectZone': upper edge 90 is below "
                    "pourMinimalPerfectZone 95"}},
        BrokenFile{"misspelt field",
                   "levels.toml",
                   "weightIncreaser = 1.0",
                   "weightIncreasr = 1.0",
                   {"levels.toml:1: field 'levelSettings.weightIncreaser': missing",
                    "levels.toml:3: field 'levelSettings.weightIncreasr': unknown field"}},
        BrokenFile{"misspelt table",
                   "levels.toml",
                   "[levelGenerator]",
                   "[levelGenerater]",
                   {"levels.toml:1: field 'levelGenerator': missing; add it as the table [levelGenerator]",
                    "levels.toml:24: field 'levelGenerater': unknown field"}},
        BrokenFile{"too few items per metal",
                   "levels.toml",
                   "oneMetalItemsCount = 20",
                   "oneMetalItemsCount = 1",
                   {"levels.toml:25: field 'levelGenerator.oneMetalItemsCount': 1 is below the 2 shapes of Copper"}},
        BrokenFile{"endless delivery list",
                   "levels.toml",
                   "oneMetalItemsCount = 20",
                   "oneMetalItemsCount = 2147483647",
                   {"levels.toml:25: field 'levelGenerator.oneMetalItemsCount': must be from 1 to 1000 items per "
                    "recipe metal, found 2147483647"}},
        BrokenFile{"unreachable weight",
                   "levels.toml",
                   "maximumWeight = 20.0",
                   "maximumWeight = 1e30",
                   {"levels.toml:12: field 'levelBaseSettings.maximumWeight': must be at most 1000 kg, found 1e+30"}},
        BrokenFile{"delivery lighter than the heaviest basket",
                   "levels.toml",
                   "maximumWeight = 20.0",
                   "maximumWeight = 40",
                   {"levels.toml:25: field 'levelGenerator.oneMetalItemsCount': one pass of Copper's delivery (10 of "
                    "each of its 2 shapes in items.toml) weighs 30 kg, less than levelBaseSettings.maximumWeight 40 "
                    "kg; raise it to at least 28"}},
        BrokenFile{"FIFO in place of the file",
                   "levels.toml",
                   "",
                   "",
                   {"levels.toml: is a FIFO, not an ordinary file"},
                   PutFifo},
        BrokenFile{"link to an endless device",
                   "items.toml",
                   "",
                   "",
                   {"items.toml: is a character device, not an ordinary file"},
                   PutEndlessDevice},
        BrokenFile{"folder in place of the file",
                   "metal_colors.toml",
                   "",
                   "",
                   {"metal_colors.toml: is a folder, not a file"},
                   PutFolder},
        BrokenFile{"file above the size limit",
                   "levels.toml",
                   "",
                   "",
                   {"levels.toml: is 1048577 bytes, above the 1048576 bytes a data file may have"},
                   PutHugeFile},
        BrokenFile{"syntax error",
                   "levels.toml",
                   "increaseEachLevel = 3",
                   "increaseEachLevel = = 3",
                   {"levels.toml:2: syntax error"}},
        BrokenFile{"unknown metal",
                   "items.toml",
                   "metalType = \"Copper\"",
                   "metalType = \"Bronze\"",
                   {"items.toml:2: field 'metalItemPrefabInfos[0].metalType': unknown metal 'Bronze'; use one of "
                    "Copper, Gold"}},
        BrokenFile{"unknown shape",
                   "items.toml",
                   "itemType = \"Pan\"",
                   "itemType = \"Hammer\"",
                   {"items.toml:9: field 'metalItemPrefabInfos[1].itemType': unknown shape 'Hammer'"}},
        BrokenFile{"item heavier than any basket",
                   "items.toml",
                   "kilograms = 1.5",
                   "kilograms = 500",
                   {"items.toml:4: field 'metalItemPrefabInfos[0].kilograms': must be at most 100 kg, found 500"}},
        BrokenFile{"template name of another kind",
                   "items.toml",
                   "prefab = \"CopperPan\"",
                   "prefab = \"CopperCoin\"",
                   {"items.toml:11: field 'metalItemPrefabInfos[1].prefab': template 'CopperCoin' is already the "
                    "template of metalItemPrefabInfos[0]"}},
        BrokenFile{"negative weight",
                   "items.toml",
                   "kilograms = 1.5",
                   "kilograms = -1.5",
                   {"items.toml:4: field 'metalItemPrefabInfos[0].kilograms': must be greater than 0 kg, found -1.5"}},
        BrokenFile{"weightless item",
                   "items.toml",
                   "kilograms = 1.5",
                   "kilograms = 0",
                   {"items.toml:4: field 'metalItemPrefabInfos[0].kilograms': must be greater than 0 kg, found 0"}},
        BrokenFile{"empty template name",
                   "items.toml",
                   "prefab = \"CopperCoin\"",
                   "prefab = \"\"",
                   {"items.toml:5: field 'metalItemPrefabInfos[0].prefab': must not be empty"}},
        BrokenFile{"repeated kind",
                   "items.toml",
                   "itemType = \"Pan\"",
                   "itemType = \"Coin\"",
                   {"items.toml:9: field 'metalItemPrefabInfos[1].itemType': Copper Coin is already listed as "
                    "metalItemPrefabInfos[0]"}},
        BrokenFile{"metal without items",
                   "items.toml",
                   "metalType = \"Wolfram\"\nitemType = \"Coin\"",
                   "metalType = \"Lithium\"\nitemType = \"Pan\"",
                   {"items.toml:1: field 'metalItemPrefabInfos': no item of metal Wolfram"}},
        BrokenFile{"unknown entry field",
                   "items.toml",
                   "kilograms = 1.5",
                   "kilograms = 1.5\nweight = 2",
                   {"items.toml:5: field 'metalItemPrefabInfos[0].weight': unknown field"}},
        BrokenFile{"colour channel above 1",
                   "metal_colors.toml",
                   "[0.8, 0.4, 0.2, 1.0]",
                   "[0.8, 0.4, 1.2, 1.0]",
                   {"metal_colors.toml:5: field 'fusionColors[0].color': channel 3 must be a number from 0 to 1"}},
        BrokenFile{"colour without alpha",
                   "metal_colors.toml",
                   "[0.8, 0.4, 0.2, 1.0]",
                   "[0.8, 0.4, 0.2]",
                   {"metal_colors.toml:5: field 'fusionColors[0].color': expected [red, green, blue, alpha], each 0 "
                    "to 1, found 3 values"}},
        BrokenFile{"missing default colour",
                   "metal_colors.toml",
                   "defaultColor",
                   "defaultColour",
                   {"metal_colors.toml:1: field 'defaultColor': missing",
                    "metal_colors.toml:1: field 'defaultColour': unknown field"}},
        BrokenFile{"more colours than metals",
                   "metal_colors.toml",
                   "color = [0.6, 0.7, 0.8, 1.0]\n",
                   Repeated("[[fusionColors]]\nmetalType = \"Gold\"\ncolor = [0, 0, 0, 1]\n", 10),
                   {"metal_colors.toml:3: field 'fusionColors': has 12 entries, more than the 9 there can be"}},
        BrokenFile{"repeated colour",
                   "metal_colors.toml",
                   "metalType = \"Zinc\"",
                   "metalType = \"Copper\"",
                   {"metal_colors.toml:8: field 'fusionColors[1].metalType': Copper already has a colour in "
                    "fusionColors[0]"}}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) {
      // GoogleTest does not accept spaces or hyphens in a parameter name, so they are dropped and
      // the character after them is capitalised: "step length 0" becomes "StepLength0". Letters
      // inside a word keep their case, so "FIFO in place of the file" becomes
      // "FIFOInPlaceOfTheFile".
      std::string name;
      // Starts out true so that the first letter is capitalised too.
      bool upper = true;
      for (const char c : std::string(info.param.what)) {
        if (c == ' ' || c == '-') {
          upper = true;
          continue;
        }
        // toupper is undefined for negative values, which a plain char may have, hence the cast to
        // unsigned char. A digit comes back unchanged.
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
      }
      return name;
    });

// Breaks all three files in different ways: a value out of range, a negative weight and a file
// that is gone. An error in one file must not keep the loader from reading the next.
TEST(GameDataLoader, ProblemsOfEveryFileAreReportedTogether) {
  DataFixtureFolder folder;
  folder.Replace(kLevelsFileName, "increaseEachLevel = 3", "increaseEachLevel = 0");
  folder.Replace(kItemsFileName, "kilograms = 1.5", "kilograms = -1");
  std::filesystem::remove(folder.path() / kMetalColorsFileName);

  const GameDataLoadResult result = LoadGameData(DataSource::Folder(folder.path()));

  // Exactly three errors, in the order levels, items, colours. Checks that compare one file with
  // another must not add errors when the files themselves are already faulty.
  ASSERT_EQ(result.errors.size(), 3u) << Joined(result.errors);
  EXPECT_NE(result.errors[0].find("levels.toml:2:"), std::string::npos);
  EXPECT_NE(result.errors[1].find("items.toml:4:"), std::string::npos);
  // Compared in full, unlike the two above, because the message carries no line number and its
  // advice about --data is part of what is tested.
  EXPECT_EQ(result.errors[2], (folder.path() / "metal_colors.toml").generic_string() +
                                  ": cannot read the file; check that --data names the data folder");
}

TEST(GameDataLoader, MissingFolderNamesEachFileItCannotRead) {
  // The path is relative and must not exist below the directory the tests run in. The folder gets
  // no error of its own; each of the three files reports that it cannot be read.
  const GameDataLoadResult result = LoadGameData(DataSource::Folder("no/such/folder"));
  ASSERT_EQ(result.errors.size(), 3u) << Joined(result.errors);
  EXPECT_EQ(result.errors[0].rfind("no/such/folder/levels.toml: cannot read the file", 0), 0u);
  EXPECT_FALSE(result.data.has_value());
}

}  // namespace
}  // namespace content
