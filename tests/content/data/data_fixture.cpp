// The small valid data set behind the loader tests; its line numbers are relied on by them.
#include "data_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "content/data/game_data_loader.h"
#include "game/shared/metal_type.h"

namespace content::testing {
namespace {

// Lines 2, 11, 12, 14, 16, 19 and 25 are the values the broken-file cases aim at.
constexpr std::string_view kLevels = R"([levelSettings]
increaseEachLevel = 3
weightIncreaser = 1.0
weightAllowableRange = 3.0
conveyorSpeedIncreaser = 0.25
pourIncrease = 2.0
hummerShotIncrease = 0.1

[levelBaseSettings]
name = "FirstLevel"
baseWeight = 10.0
maximumWeight = 20.0
baseConveyorSpeed = 3.0
maxConveyorSpeed = 6.0
pourMinimalPerfectZone = 75.0
pourMaximalPerfectZone = 90.0
basePourSpeed = 20.0
maximumPourSpeed = 45.0
baseHummerShotSpeed = 0.6
maximumHummerShotSpeed = 1.8
hummerShotMinimalPerfectZone = 40.0
hummerShotMaximalPerfectZone = 60.0

[levelGenerator]
oneMetalItemsCount = 20
)";

constexpr std::string_view kColors = R"(defaultColor = [0.5, 0.5, 0.5, 1.0]

[[fusionColors]]
metalType = "Copper"
color = [0.8, 0.4, 0.2, 1.0]

[[fusionColors]]
metalType = "Zinc"
color = [0.6, 0.7, 0.8, 1.0]
)";

// Entry i starts on line 1 + 6 i: Copper Coin, Copper Pan, then one Coin for each other metal.
std::string Items() {
  std::ostringstream text;
  auto entry = [&](std::string_view metal, std::string_view shape) {
    text << "[[metalItemPrefabInfos]]\nmetalType = \"" << metal << "\"\nitemType = \"" << shape
         << "\"\nkilograms = 1.5\nprefab = \"" << metal << shape << "\"\n\n";
  };
  entry("Copper", "Coin");
  entry("Copper", "Pan");
  for (game::MetalType metal : game::kAllMetalTypes) {
    // Copper is already listed above, and a second Copper Coin would be rejected as a repeated
    // kind.
    if (metal != game::MetalType::Copper) entry(game::MetalTypeName(metal), "Coin");
  }
  return text.str();
}

}  // namespace

DataFixtureFolder::DataFixtureFolder() {
  static std::atomic<int> counter{0};
  // The process id and random number keep test processes running side by side apart; the counter
  // separates folders made within one process.
  path_ = std::filesystem::temp_directory_path() /
          ("scrapcast-data-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()) + "-" +
           std::to_string(counter++));
  std::filesystem::create_directories(path_);
  Write(kLevelsFileName, kLevels);
  Write(kItemsFileName, Items());
  Write(kMetalColorsFileName, kColors);
}

DataFixtureFolder::~DataFixtureFolder() {
  // The error_code overload reports a failed removal here instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string DataFixtureFolder::Read(std::string_view fileName) const {
  std::ifstream stream(path_ / fileName);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

void DataFixtureFolder::Write(std::string_view fileName, std::string_view text) const {
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // loader opens the file.
  std::ofstream(path_ / fileName, std::ios::binary | std::ios::trunc) << text;
}

void DataFixtureFolder::Replace(std::string_view fileName, std::string_view from, std::string_view to) const {
  std::string text = Read(fileName);
  const std::size_t at = text.find(from);
  // A failed ASSERT leaves only this function, with the file unchanged; the calling test carries
  // on.
  ASSERT_NE(at, std::string::npos) << "'" << from << "' is not in " << fileName;
  text.replace(at, from.size(), to);
  Write(fileName, text);
}

std::filesystem::path ShippedDataFolder() {
  const char* source = std::getenv("SCRAPCAST_SOURCE_DIR");
  // ASSERT macros need a function returning void, so this records the failure and the next line
  // falls back to the current folder.
  EXPECT_NE(source, nullptr) << "SCRAPCAST_SOURCE_DIR is not set; run the tests through ctest";
  return std::filesystem::path(source == nullptr ? "." : source) / "data";
}

}  // namespace content::testing
