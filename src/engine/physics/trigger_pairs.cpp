// TriggerPairs: the set difference between this step's trigger overlaps and the last step's.
#include "engine/physics/trigger_pairs.h"

#include <algorithm>

namespace engine {

// Reduces each overlap to a key of its two ids and looks it up in the set kept from the previous
// call, which the new set then replaces.
std::size_t TriggerPairs::KeyHash::operator()(const Key& key) const {
  return std::hash<std::uint64_t>{}(key.low * 0x9E3779B97F4A7C15ull ^ key.high);
}

// Smaller id first: ids 7 and 3 give {3, 7} whichever collider is the trigger.
TriggerPairs::Key TriggerPairs::KeyOf(const TriggerOverlap& overlap) {
  return {std::min(overlap.triggerId, overlap.otherId), std::max(overlap.triggerId, overlap.otherId)};
}

std::vector<TriggerOverlap> TriggerPairs::Update(const std::vector<TriggerOverlap>& overlaps) {
  std::unordered_set<Key, KeyHash> current;
  current.reserve(overlaps.size());
  std::vector<TriggerOverlap> fresh;
  for (const TriggerOverlap& overlap : overlaps) {
    const Key key = KeyOf(overlap);
    if (!current.insert(key).second) continue;
    if (!previous_.contains(key)) fresh.push_back(overlap);
  }
  // Replaced even by an empty set, so a pair that parts counts as new when it meets again.
  previous_ = std::move(current);
  return fresh;
}

}  // namespace engine
