// Reading and validating the data folder; every problem becomes one file:line:field message.
#include "content/data/game_data_loader.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "content/data/toml_field_reader.h"

namespace content {
namespace {

using game::ItemType;
using game::MetalType;

// Upper bounds of the authored numbers: far beyond any playable level, and low enough that no value
// makes a level endless or its delivery list huge.
constexpr int kMaxLevelsPerStep = 1000;
constexpr float kMaxWeight = 1000.0f;        // kg, of a basket target and of its growth per step
constexpr float kMaxShareRange = 100.0f;     // percentage points
constexpr float kMaxConveyorSpeed = 100.0f;  // units per second, and its growth per step
constexpr float kMaxPourSpeed = 500.0f;      // percent of the mould per second: full at the first tick
constexpr float kMaxShotSpeed = 25.0f;       // hammer bar sweeps per second: an end every physics step
constexpr int kMaxItemsPerMetal = 1000;
constexpr float kMaxItemWeight = 100.0f;  // kg
// A metal and shape pair may be listed only once, so a longer list cannot be valid.
constexpr std::size_t kMaxCatalogueEntries = game::kAllMetalTypes.size() * game::kAllItemTypes.size();

// Joins the names in the order of `all`, for messages that list the accepted values.
std::string KnownNames(auto all, auto nameOf) {
  std::string names;
  for (auto value : all) {
    if (!names.empty()) names += ", ";
    names += nameOf(value);
  }
  return names;
}

// ReadFloat, and a message naming `max` when the value is above it.
bool ReadFloatUpTo(TomlFieldReader& reader, std::string_view key, float& out, float max, std::string_view unit) {
  // A value above `max` has already been stored in `out` when false is returned, so callers must
  // go by the result and not by the value. There is no lower bound here: a negative number passes
  // unless the caller checks for it.
  if (!reader.ReadFloat(key, out)) return false;
  if (out <= max) return true;
  reader.Error(key, fmt::format("must be at most {}{}, found {}", max, unit, out));
  return false;
}

// `why` follows the 0 directly and so brings its own space or comma: " kg" gives "must be greater
// than 0 kg, found -2". A value that was not read is skipped, as it says nothing about what was
// authored. The negated comparison also refuses NaN.
void RequirePositive(TomlFieldReader& reader, std::string_view key, bool read, float value, std::string_view why) {
  if (read && !(value > 0.0f)) reader.Error(key, fmt::format("must be greater than 0{}, found {}", why, value));
}

// A cap equal to its base passes. With a base of 20 and a cap of 15 the message goes to the cap's
// key. The check needs both values, since a failed read would leave it comparing against a number
// nobody authored.
void RequireCap(TomlFieldReader& reader, std::string_view capKey, float cap, std::string_view baseKey, float base,
                bool bothRead) {
  if (bothRead && cap < base) {
    reader.Error(capKey,
                 fmt::format("cap {} is below {} {}; author it at least as large as {}", cap, baseKey, base, baseKey));
  }
}

// The three checks are independent: a zone from 120 to 90 gets one message for the lower edge
// being out of range and another for the edges being the wrong way round. Equal edges pass.
void RequireZone(TomlFieldReader& reader, std::string_view minKey, float min, std::string_view maxKey, float max,
                 bool bothRead) {
  if (!bothRead) return;
  if (min < 0.0f || min > 100.0f)
    reader.Error(minKey, fmt::format("must be a percentage from 0 to 100, found {}", min));
  if (max < 0.0f || max > 100.0f)
    reader.Error(maxKey, fmt::format("must be a percentage from 0 to 100, found {}", max));
  if (min > max) reader.Error(maxKey, fmt::format("upper edge {} is below {} {}", max, minKey, min));
}

void ReadLevelSettings(TomlFieldReader& root, game::LevelSettings& out) {
  const toml::table* table = root.ReadTable("levelSettings");
  if (table == nullptr) return;
  // The nested reader shares the root's error list, so its messages count as problems of the same
  // file.
  TomlFieldReader reader(root.fileName(), *table, "levelSettings", root.errors());
  reader.ReadInt("increaseEachLevel", out.increaseEachLevel, 1, kMaxLevelsPerStep, " levels per difficulty step");
  ReadFloatUpTo(reader, "weightIncreaser", out.weightIncreaser, kMaxWeight, " kg per step");
  // The sign is looked at only when the value was read and is within its upper bound, so one value
  // never gets two messages.
  if (ReadFloatUpTo(reader, "weightAllowableRange", out.weightAllowableRange, kMaxShareRange, " percentage points") &&
      out.weightAllowableRange < 0.0f) {
    reader.Error("weightAllowableRange",
                 fmt::format("must be 0 or more percentage points, found {}", out.weightAllowableRange));
  }
  ReadFloatUpTo(reader, "conveyorSpeedIncreaser", out.conveyorSpeedIncreaser, kMaxConveyorSpeed, " per step");
  ReadFloatUpTo(reader, "pourIncrease", out.pourIncrease, kMaxPourSpeed, " per step");
  ReadFloatUpTo(reader, "hummerShotIncrease", out.hummerShotIncrease, kMaxShotSpeed, " per step");
  reader.RejectUnknownKeys();
}

// True when maximumWeight was read and is usable for the delivery check.
bool ReadLevelBaseSettings(TomlFieldReader& root, game::LevelBaseSettings& out) {
  const toml::table* table = root.ReadTable("levelBaseSettings");
  if (table == nullptr) return false;
  TomlFieldReader reader(root.fileName(), *table, "levelBaseSettings", root.errors());
  reader.ReadString("name", out.name);

  // The results are kept because the checks below compare fields with each other. Everything is
  // read before anything is compared, so one load can report problems in several fields.
  const bool baseWeight = ReadFloatUpTo(reader, "baseWeight", out.baseWeight, kMaxWeight, " kg");
  const bool maximumWeight = ReadFloatUpTo(reader, "maximumWeight", out.maximumWeight, kMaxWeight, " kg");
  const bool baseConveyor =
      ReadFloatUpTo(reader, "baseConveyorSpeed", out.baseConveyorSpeed, kMaxConveyorSpeed, " units per second");
  const bool maxConveyor =
      ReadFloatUpTo(reader, "maxConveyorSpeed", out.maxConveyorSpeed, kMaxConveyorSpeed, " units per second");
  // The zone edges need no upper bound here, since RequireZone holds both to 0 to 100.
  const bool pourMin = reader.ReadFloat("pourMinimalPerfectZone", out.pourMinimalPerfectZone);
  const bool pourMax = reader.ReadFloat("pourMaximalPerfectZone", out.pourMaximalPerfectZone);
  const bool basePour = ReadFloatUpTo(reader, "basePourSpeed", out.basePourSpeed, kMaxPourSpeed, " % per second");
  const bool maximumPour =
      ReadFloatUpTo(reader, "maximumPourSpeed", out.maximumPourSpeed, kMaxPourSpeed, " % per second");
  const bool baseShot =
      ReadFloatUpTo(reader, "baseHummerShotSpeed", out.baseHummerShotSpeed, kMaxShotSpeed, " sweeps per second");
  const bool maximumShot =
      ReadFloatUpTo(reader, "maximumHummerShotSpeed", out.maximumHummerShotSpeed, kMaxShotSpeed, " sweeps per second");
  const bool shotMin = reader.ReadFloat("hummerShotMinimalPerfectZone", out.hummerShotMinimalPerfectZone);
  const bool shotMax = reader.ReadFloat("hummerShotMaximalPerfectZone", out.hummerShotMaximalPerfectZone);

  RequirePositive(reader, "baseWeight", baseWeight, out.baseWeight, " kg");
  RequirePositive(reader, "baseConveyorSpeed", baseConveyor, out.baseConveyorSpeed, ", or the conveyor stands still");
  RequirePositive(reader, "basePourSpeed", basePour, out.basePourSpeed, ", or the mould never fills");
  RequirePositive(reader, "baseHummerShotSpeed", baseShot, out.baseHummerShotSpeed,
                  ", or the hammer bar's marker stands still");
  RequireCap(reader, "maximumWeight", out.maximumWeight, "baseWeight", out.baseWeight, baseWeight && maximumWeight);
  RequireCap(reader, "maxConveyorSpeed", out.maxConveyorSpeed, "baseConveyorSpeed", out.baseConveyorSpeed,
             baseConveyor && maxConveyor);
  RequireCap(reader, "maximumPourSpeed", out.maximumPourSpeed, "basePourSpeed", out.basePourSpeed,
             basePour && maximumPour);
  RequireCap(reader, "maximumHummerShotSpeed", out.maximumHummerShotSpeed, "baseHummerShotSpeed",
             out.baseHummerShotSpeed, baseShot && maximumShot);
  RequireZone(reader, "pourMinimalPerfectZone", out.pourMinimalPerfectZone, "pourMaximalPerfectZone",
              out.pourMaximalPerfectZone, pourMin && pourMax);
  RequireZone(reader, "hummerShotMinimalPerfectZone", out.hummerShotMinimalPerfectZone, "hummerShotMaximalPerfectZone",
              out.hummerShotMaximalPerfectZone, shotMin && shotMax);
  reader.RejectUnknownKeys();
  // A maximum below the base weight has been reported above and has to change anyway, so the
  // delivery check is not run against it.
  return maximumWeight && out.maximumWeight >= out.baseWeight;
}

// A metal's share of the delivery count is split evenly over its shapes: every shape must get at
// least one item, and one pass of the list must weigh at least the heaviest basket target, or a
// one-metal recipe can never be filled.
void CheckDeliveries(TomlFieldReader& reader, const game::MetalItemsContainer& catalogue, int count,
                     std::optional<float> maximumWeight) {
  // The messages here all concern the same key, so the check stops at the first metal with a
  // problem.
  for (MetalType metal : game::kAllMetalTypes) {
    const auto shapes = catalogue.GetItems(metal);
    const int shapeCount = static_cast<int>(shapes.size());
    // Past this test each shape gets at least one item, so perShape below is 1 or more.
    if (shapeCount > count) {
      reader.Error("oneMetalItemsCount",
                   fmt::format("{} is below the {} shapes of {} in {}, which would then deliver none of them; "
                               "raise it to at least {}",
                               count, shapeCount, game::MetalTypeName(metal), kItemsFileName, shapeCount));
      return;
    }
    double shapesWeight = 0.0;
    for (const game::MetalItemPrefabInfo* shape : shapes) shapesWeight += shape->kilograms;
    // The division drops the remainder: a count of 20 over 3 shapes gives 6 of each, 18 items in
    // all. It cannot divide by zero, because a catalogue that ReadCatalogue accepts has an item
    // for every metal.
    const int perShape = count / shapeCount;
    const double passWeight = perShape * shapesWeight;
    // Without a usable maximum weight only the shape count above is checked.
    if (maximumWeight && passWeight < *maximumWeight) {
      // Rounds up to whole rounds of all shapes. With shapes of 2, 3 and 4 kg, a count of 12 gives
      // 4 of each and 36 kg. For a maximum of 50 kg, 50 / 9 rounds up to 6 rounds, so 18 items are
      // asked for, which weigh 54 kg.
      const int needed = static_cast<int>(std::ceil(*maximumWeight / shapesWeight)) * shapeCount;
      reader.Error("oneMetalItemsCount",
                   fmt::format("one pass of {}'s delivery ({} of each of its {} shapes in {}) weighs {} kg, less than "
                               "levelBaseSettings.maximumWeight {} kg; raise it to at least {} or lower maximumWeight",
                               game::MetalTypeName(metal), perShape, shapeCount, kItemsFileName,
                               static_cast<float>(passWeight), *maximumWeight, needed));
      return;
    }
  }
}

// The catalogue is checked against only when it loaded cleanly.
void ReadLevelGenerator(TomlFieldReader& root, const game::MetalItemsContainer* catalogue,
                        std::optional<float> maximumWeight, int& out) {
  const toml::table* table = root.ReadTable("levelGenerator");
  if (table == nullptr) return;
  TomlFieldReader reader(root.fileName(), *table, "levelGenerator", root.errors());
  // The delivery check runs only on a count within 1 to kMaxItemsPerMetal; any other count has no
  // use in its arithmetic.
  if (reader.ReadInt("oneMetalItemsCount", out, 1, kMaxItemsPerMetal, " items per recipe metal") &&
      catalogue != nullptr) {
    CheckDeliveries(reader, *catalogue, out, maximumWeight);
  }
  reader.RejectUnknownKeys();
}

// `out` changes only on success. A name that is read but not known is answered with the list of
// valid ones.
bool ReadMetal(TomlFieldReader& reader, std::string_view key, MetalType& out) {
  std::string name;
  if (!reader.ReadString(key, name)) return false;
  if (const auto metal = game::MetalTypeFromName(name)) {
    out = *metal;
    return true;
  }
  reader.Error(key, fmt::format("unknown metal '{}'; use one of {}", name,
                                KnownNames(game::kAllMetalTypes, game::MetalTypeName)));
  return false;
}

// Works as ReadMetal does, for shapes.
bool ReadShape(TomlFieldReader& reader, std::string_view key, ItemType& out) {
  std::string name;
  if (!reader.ReadString(key, name)) return false;
  if (const auto shape = game::ItemTypeFromName(name)) {
    out = *shape;
    return true;
  }
  reader.Error(
      key, fmt::format("unknown shape '{}'; use one of {}", name, KnownNames(game::kAllItemTypes, game::ItemTypeName)));
  return false;
}

// Runs `readEntry` on each entry of the array `key`, which must hold tables.
template <class ReadEntry>
void ForEachTable(TomlFieldReader& root, std::string_view key, std::size_t maxEntries, std::string_view what,
                  ReadEntry readEntry) {
  const toml::array* array = root.ReadArray(key, maxEntries, what);
  if (array == nullptr) return;
  for (std::size_t i = 0; i < array->size(); ++i) {
    // Entries count from 0 in messages: the third item is metalItemPrefabInfos[2].
    const std::string path = fmt::format("{}[{}]", key, i);
    const toml::node& node = *array->get(i);
    const toml::table* table = node.as_table();
    // An entry that is no table has no fields to read, so it gets a message with its own line, and
    // the loop goes on to the entries after it.
    if (table == nullptr) {
      root.errors().push_back(FieldError(root.fileName(), static_cast<int>(node.source().begin.line), path,
                                         fmt::format("expected a table, found {}", TomlTypeName(node))));
      continue;
    }
    TomlFieldReader reader(root.fileName(), *table, path, root.errors());
    readEntry(reader);
    // Runs even when readEntry gave up early, because a return there leaves only the callback. A
    // refused entry still has its unknown keys reported.
    reader.RejectUnknownKeys();
  }
}

// Adds only entries that pass every check, in file order. Both maps remember where a template name
// or a kind was first used, so that the message for a repeat can point to the earlier entry.
void ReadCatalogue(TomlFieldReader& root, game::MetalItemsContainer& out) {
  constexpr std::string_view kKey = "metalItemPrefabInfos";
  std::map<std::pair<MetalType, ItemType>, std::string> seen;
  std::map<std::string, std::string> templates;
  ForEachTable(root, kKey, kMaxCatalogueEntries, "one per metal and shape", [&](TomlFieldReader& reader) {
    game::MetalItemPrefabInfo info;
    bool ok = ReadMetal(reader, "metalType", info.metalType);
    // The read stands left of && so that it runs even after an earlier field failed; the other way
    // round, an author would learn of the bad fields one load at a time.
    ok = ReadShape(reader, "itemType", info.itemType) && ok;
    if (!ReadFloatUpTo(reader, "kilograms", info.kilograms, kMaxItemWeight, " kg")) {
      ok = false;
    } else if (!(info.kilograms > 0.0f)) {
      reader.Error("kilograms", fmt::format("must be greater than 0 kg, found {}", info.kilograms));
      ok = false;
    }
    ok = reader.ReadString("prefab", info.prefab) && ok;
    if (!ok) return;
    // The item pool finds an entry's template by this name, so a shared name builds the first kind.
    const auto [user, unique] = templates.emplace(info.prefab, reader.FieldPath(""));
    // When the name is taken, emplace leaves the map as it was, so user->second is the path of the
    // entry that used it first.
    if (!unique) {
      reader.Error("prefab", fmt::format("template '{}' is already the template of {}; give each kind its own",
                                         info.prefab, user->second));
      return;
    }
    // Reached only with a template name of its own, so an entry refused above does not claim its
    // metal and shape, and a later entry of that kind is not called a duplicate of it.
    const auto [at, inserted] = seen.emplace(std::pair(info.metalType, info.itemType), reader.FieldPath(""));
    if (!inserted) {
      reader.Error("itemType",
                   fmt::format("{} {} is already listed as {}; remove one of them", game::MetalTypeName(info.metalType),
                               game::ItemTypeName(info.itemType), at->second));
      return;
    }
    out.metalItemPrefabInfos.push_back(std::move(info));
  });
  // Looks for missing metals only while the file has no errors. A refused entry may be the only
  // one of its metal, and saying that the metal has no item would then mislead.
  if (root.errors().empty()) {
    for (MetalType metal : game::kAllMetalTypes) {
      if (out.GetItems(metal).empty()) {
        root.Error(kKey, fmt::format("no item of metal {}; every metal needs at least one, or a recipe with it "
                                     "cannot be met",
                                     game::MetalTypeName(metal)));
      }
    }
  }
}

// Differs from ReadCatalogue in that a metal without an entry is no error here; only a second
// colour for the same metal is refused.
void ReadColors(TomlFieldReader& root, game::MetalColorsContainer& out) {
  root.ReadColor("defaultColor", out.defaultColor);
  std::map<MetalType, std::string> seen;
  ForEachTable(root, "fusionColors", game::kAllMetalTypes.size(), "one per metal", [&](TomlFieldReader& reader) {
    game::MetalColors entry;
    bool ok = ReadMetal(reader, "metalType", entry.metalType);
    ok = reader.ReadColor("color", entry.color) && ok;
    if (!ok) return;
    // Keeps the path of the metal's first entry for the message about a second one.
    const auto [at, inserted] = seen.emplace(entry.metalType, reader.FieldPath(""));
    if (!inserted) {
      reader.Error("metalType", fmt::format("{} already has a colour in {}; remove one of them",
                                            game::MetalTypeName(entry.metalType), at->second));
      return;
    }
    out.fusionColors.push_back(entry);
  });
}

}  // namespace

// Reads the items, the levels and the colours, each into its own part of `data` and with its own
// error list. A problem in one file does not keep the others from being read, so an author sees
// the messages of all three together. The caller gets either the complete data or the messages,
// never data that is partly valid.
GameDataLoadResult LoadGameData(const DataSource& source) {
  const std::string levelsName = source.NameOf(kLevelsFileName);
  const std::string itemsName = source.NameOf(kItemsFileName);
  const std::string colorsName = source.NameOf(kMetalColorsFileName);

  // One list per file lets the levels step ask whether the items alone were clean, and sets the
  // order of the final messages apart from the order of reading.
  std::vector<std::string> levelsErrors;
  std::vector<std::string> itemsErrors;
  std::vector<std::string> colorsErrors;
  GameData data;

  // The items come first because the delivery check in the levels file needs the finished
  // catalogue.
  if (auto items = ParseTomlFile(source, kItemsFileName, itemsErrors)) {
    TomlFieldReader root(itemsName, *items, "", itemsErrors);
    ReadCatalogue(root, data.metalItems);
    root.RejectUnknownKeys();
  }
  if (auto levels = ParseTomlFile(source, kLevelsFileName, levelsErrors)) {
    TomlFieldReader root(levelsName, *levels, "", levelsErrors);
    ReadLevelSettings(root, data.levelSettings);
    const bool maximumWeight = ReadLevelBaseSettings(root, data.levelBaseSettings);
    // An items error of whatever kind, an unknown key included, passes no catalogue. The count is
    // then still read and held to its range, but not compared with shapes and weights that are
    // incomplete.
    ReadLevelGenerator(root, itemsErrors.empty() ? &data.metalItems : nullptr,
                       maximumWeight ? std::optional(data.levelBaseSettings.maximumWeight) : std::nullopt,
                       data.oneMetalItemsCount);
    root.RejectUnknownKeys();
  }
  if (auto colors = ParseTomlFile(source, kMetalColorsFileName, colorsErrors)) {
    TomlFieldReader root(colorsName, *colors, "", colorsErrors);
    ReadColors(root, data.metalColors);
    root.RejectUnknownKeys();
  }

  GameDataLoadResult result;
  // Messages come out with the levels first, then the items and the colours, although the items
  // were read first.
  for (auto* errors : {&levelsErrors, &itemsErrors, &colorsErrors}) {
    result.errors.insert(result.errors.end(), errors->begin(), errors->end());
  }
  // One message from any of the files is enough to withhold the data; fields that failed to read
  // may still hold defaults or refused values.
  if (result.errors.empty()) result.data = std::move(data);
  return result;
}

}  // namespace content
