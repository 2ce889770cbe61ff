// The shape of a scrap item, with the name conversions the data files and the preview use.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

enum class ItemType : std::int32_t {
  Hummer = 0,
  Medal = 1,
  Handsaw = 2,
  Pan = 3,
  Coin = 4,
  Mace = 5,
  Gold = 6,
  Fork = 7,
  Spork = 8,
  Stone = 9,
};

// Every shape in declared order.
inline constexpr std::array<ItemType, 10> kAllItemTypes = {
    ItemType::Hummer, ItemType::Medal, ItemType::Handsaw, ItemType::Pan,   ItemType::Coin,
    ItemType::Mace,   ItemType::Gold,  ItemType::Fork,    ItemType::Spork, ItemType::Stone};

// The enumerator's own name ("Hummer"); "Unknown" for a value outside the enumeration.
std::string_view ItemTypeName(ItemType type);
// Exact, case-sensitive match of an enumerator name.
[[nodiscard]] std::optional<ItemType> ItemTypeFromName(std::string_view name);

}  // namespace game
