// One name table per enumeration, read both ways.
#include <gtest/gtest.h>

#include "engine/core/enum_names.h"

namespace engine {
namespace {

// Checks a two-entry name table in both directions: value to name, and exact, case-sensitive name
// back to value, with an empty optional when no name matches.
enum class Shade { Light, Dark };
constexpr EnumNames<Shade, 2> kShadeNames{{"Light", "Dark"}};

TEST(EnumNames, NamesEachValueAndFindsItBackExactly) {
  static_assert(kShadeNames.Name(Shade::Dark) == "Dark");
  EXPECT_EQ(kShadeNames.FromName("Light"), Shade::Light);
  EXPECT_EQ(kShadeNames.FromName("light"), std::nullopt);
  EXPECT_EQ(kShadeNames.FromName(""), std::nullopt);
}

TEST(EnumNames, AValueOutsideTheTableGetsTheFallback) {
  // Two entries cover the values 0 and 1, so 2 is the first one past the end.
  EXPECT_FALSE(kShadeNames.Has(static_cast<Shade>(2)));
  EXPECT_FALSE(kShadeNames.Has(static_cast<Shade>(-1)));
  EXPECT_EQ(kShadeNames.Name(static_cast<Shade>(7)), "Unknown");
  EXPECT_EQ(kShadeNames.Name(static_cast<Shade>(7), "?"), "?");
}

}  // namespace
}  // namespace engine
