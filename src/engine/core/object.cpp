// The slot table behind Ref<T>: each live object holds a slot; freeing bumps its generation.
#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

struct SlotTable {
  std::vector<std::uint32_t> generations;  // current generation of each slot; odd = taken
  std::vector<std::uint32_t> freeSlots;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& table = Table();
  if (table.freeSlots.empty()) {
    slot_ = static_cast<std::uint32_t>(table.generations.size());
    table.generations.push_back(1);
  } else {
    slot_ = table.freeSlots.back();
    table.freeSlots.pop_back();
    ++table.generations[slot_];
  }
  generation_ = table.generations[slot_];
}

Object::~Object() {
  SlotTable& table = Table();
  ++table.generations[slot_];
  table.freeSlots.push_back(slot_);
}

namespace detail {
bool IsSlotAlive(std::uint32_t slot, std::uint32_t generation) {
  const SlotTable& table = Table();
  return slot < table.generations.size() && table.generations[slot] == generation;
}
}  // namespace detail

}  // namespace engine
