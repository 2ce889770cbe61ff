// Tests of the level preview: the range text, the JSON shape of a level and one line per level.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "content/data/game_data_loader.h"
#include "content/data/level_preview.h"
#include "data_fixture.h"
#include "engine/core/random.h"

namespace content {
namespace {

TEST(ParseLevelRange, AcceptsARangeOrASingleLevel) {
  struct Case {
    const char* text;
    int first;
    int last;
  };
  // A single number stands for a range of one level, so "12" gives 12 to 12. The last case ends at
  // the largest 32-bit int, which must still be accepted.
  for (const Case& c :
       {Case{"1-30", 1, 30}, Case{"7-7", 7, 7}, Case{"12", 12, 12}, Case{"1-2147483647", 1, 2147483647}}) {
    const LevelRangeParse parse = ParseLevelRange(c.text);
    ASSERT_TRUE(parse.range.has_value()) << c.text << ": " << parse.error;
    EXPECT_EQ(parse.range->first, c.first) << c.text;
    EXPECT_EQ(parse.range->last, c.last) << c.text;
  }
}

TEST(ParseLevelRange, RejectsBadTextWithTheReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // In "-3-5" the first hyphen is read as a sign, so A is -3 and fails for being below 1 rather
  // than for its form. In "1-2-3" the split comes at the first hyphen after A, which leaves "2-3"
  // as B. Spaces are not trimmed, and 99999999999 does not fit an int, so it counts as no whole
  // number.
  const Case cases[] = {
      {"0-5", "levels count from 1"},
      {"-3-5", "levels count from 1"},
      {"9-4", "B is below A"},
      {"a-b", "A is not a whole number"},
      {"", "A is not a whole number"},
      {"1-", "B is not a whole number"},
      {"1-2-3", "B is not a whole number"},
      {" 1-2", "A is not a whole number"},
      {"1.5-2", "A is not a whole number"},
      {"1-99999999999", "B is not a whole number"},
  };
  for (const Case& c : cases) {
    const LevelRangeParse parse = ParseLevelRange(c.text);
    EXPECT_FALSE(parse.range.has_value()) << c.text;
    // Every rejection uses the same frame of quoted text, reason and advice; only the reason
    // differs between the cases.
    EXPECT_EQ(parse.error,
              std::string("level range '") + c.text + "': " + c.reason + "; write A-B with 1 <= A <= B, such as 1-30");
  }
}

TEST(LevelPreviewJson, ListsEveryFieldByNameWithMetalsByNameAndCountsPerKind) {
  game::LevelInfo info;
  info.index = 4;
  info.name = "FirstLevel";
  info.itemsInfo = {{game::MetalType::Zinc, game::ItemType::Coin}, {game::MetalType::Copper, game::ItemType::Pan}};
  info.metalRatio.metalRatios = {{game::MetalType::Zinc, 40.0f}, {game::MetalType::Copper, 60.0f}};
  info.maxWeight = 11.0f;
  info.weightRange = 3.0f;
  info.conveyorSpeed = 3.15f;
  // The delivery starts with the Copper Pan and holds it twice. The expected counts list the Zinc
  // Coin first, so generatedItems follows the order of itemsInfo and not that of the delivery.
  const std::vector<game::ItemWithMetal> delivery = {info.itemsInfo[1], info.itemsInfo[0], info.itemsInfo[1]};

  // ordered_json keeps keys in the order they were inserted. The plain json type sorts them by
  // name, and the comparison of keys below would then fail.
  const nlohmann::ordered_json json = LevelPreviewJson(info, delivery);

  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  const std::vector<std::string> expectedKeys = {"index",
                                                 "name",
                                                 "itemsInfo",
                                                 "metalRatio",
                                                 "maxWeight",
                                                 "weightRange",
                                                 "conveyorSpeed",
                                                 "pourForOneSecond",
                                                 "hummerShotSpeed",
                                                 "pourMinimalPerfectZone",
                                                 "pourMaximalPerfectZone",
                                                 "hummerShotMinimalPerfectZone",
                                                 "hummerShotMaximumPerfectZone",
                                                 "generatedItems",
                                                 "generatedItemsCount"};
  EXPECT_EQ(keys, expectedKeys);
  EXPECT_EQ(json["itemsInfo"].dump(),
            R"([{"metalType":"Zinc","itemType":"Coin"},{"metalType":"Copper","itemType":"Pan"}])");
  EXPECT_EQ(json["metalRatio"].dump(),
            R"([{"metalType":"Zinc","metalRatio":40.0},{"metalType":"Copper","metalRatio":60.0}])");
  EXPECT_EQ(json["generatedItems"].dump(),
            R"([{"metalType":"Zinc","itemType":"Coin","count":1},{"metalType":"Copper","itemType":"Pan","count":2}])");
  // As a double, 3.15f is about 3.1500000954, so widening it directly would print a long tail of
  // digits. The preview has to give the short form.
  EXPECT_EQ(json["conveyorSpeed"].dump(), "3.15");
  // The test never sets this zone, so 60 is what the preview shows for a level info left at its
  // defaults.
  EXPECT_EQ(json["hummerShotMaximumPerfectZone"], 60.0);
  EXPECT_EQ(json["generatedItemsCount"], 3);
}

TEST(WriteLevelPreview, WritesOneParsableLinePerLevelOfTheRange) {
  testing::DataFixtureFolder folder;
  const GameDataLoadResult loaded = LoadGameData(DataSource::Folder(folder.path()));
  ASSERT_TRUE(loaded.data.has_value());
  // Level generation draws random numbers; a fixed seed makes every run see the same levels.
  engine::Random::Seed(5);

  std::ostringstream out;
  WriteLevelPreview(out, *loaded.data, {2, 7});

  std::istringstream lines(out.str());
  std::string line;
  // Both ends of the range count, so 2 to 7 should give six lines and leave this at 8. The check
  // after the loop is what catches empty or short output, since the loop would then simply run
  // fewer times.
  int expectedIndex = 2;
  while (std::getline(lines, line)) {
    // parse throws on malformed text, so a level spread over several lines would fail here.
    const auto level = nlohmann::ordered_json::parse(line);
    EXPECT_EQ(level["index"], expectedIndex);
    // The fixture adds 1 kg to the base of 10 at every third level: level 2 has 10, levels 3 to 5
    // have 11, and levels 6 and 7 have 12, all below the cap of 20.
    EXPECT_EQ(level["maxWeight"], expectedIndex < 3 ? 10.0 : expectedIndex < 6 ? 11.0 : 12.0);
    int delivered = 0;
    for (const auto& kind : level["generatedItems"]) delivered += kind["count"].get<int>();
    EXPECT_EQ(level["generatedItemsCount"], delivered);
    EXPECT_GT(delivered, 0);
    ++expectedIndex;
  }
  EXPECT_EQ(expectedIndex, 8);
}

}  // namespace
}  // namespace content
