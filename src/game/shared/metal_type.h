// The metal a scrap item is made of, with the name conversions the data files and the preview use.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class MetalType : std::int32_t {
  Copper = 0,
  Gold = 1,
  Silver = 2,
  Cobalt = 3,
  Lithium = 4,
  Zinc = 5,
  Titanium = 6,
  Platinum = 7,
  Wolfram = 8,
};

// Every metal in declared order; the recipe draws index into this order.
inline constexpr std::array<MetalType, 9> kAllMetalTypes = {
    MetalType::Copper, MetalType::Gold,     MetalType::Silver,   MetalType::Cobalt, MetalType::Lithium,
    MetalType::Zinc,   MetalType::Titanium, MetalType::Platinum, MetalType::Wolfram};

// The enumerator's own name ("Copper"); "Unknown" for a value outside the enumeration.
std::string_view MetalTypeName(MetalType type);
// Exact, case-sensitive match of an enumerator name.
[[nodiscard]] std::optional<MetalType> MetalTypeFromName(std::string_view name);

}  // namespace game
