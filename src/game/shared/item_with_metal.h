// One kind of scrap item: its metal and shape, compared and hashed by value.
#pragma once

#include <cstddef>
#include <functional>

#include "game/shared/item_type.h"
#include "game/shared/metal_type.h"

namespace game {

struct ItemWithMetal {
  MetalType metalType = MetalType::Copper;
  ItemType itemType = ItemType::Hummer;

  friend bool operator==(const ItemWithMetal&, const ItemWithMetal&) = default;
};

}  // namespace game

template <>
struct std::hash<game::ItemWithMetal> {
  std::size_t operator()(const game::ItemWithMetal& kind) const noexcept {
    return std::hash<int>{}(static_cast<int>(kind.metalType) * 16 + static_cast<int>(kind.itemType));
  }
};
