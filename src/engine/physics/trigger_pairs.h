// TriggerPairs: remembers which trigger overlaps existed at the last step, to report only new ones.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Collider;

// Colliders are told apart by their registration id: a collider taken out of the world and put
// back gets a new id, so an overlap it had before counts as new.
struct TriggerOverlap {
  Ref<Collider> trigger;
  Ref<Collider> other;
  std::uint64_t triggerId = 0;
  std::uint64_t otherId = 0;
};

class TriggerPairs {
 public:
  // Makes `overlaps` the current set and returns, in their order, those that did not overlap at
  // the previous call. A pair found from both sides (two triggers) counts once.
  std::vector<TriggerOverlap> Update(const std::vector<TriggerOverlap>& overlaps);

 private:
  struct Key {
    std::uint64_t low;
    std::uint64_t high;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  static Key KeyOf(const TriggerOverlap& overlap);

  std::unordered_set<Key, KeyHash> previous_;
};

}  // namespace engine
