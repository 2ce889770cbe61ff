// VoiceSlots<T>: the per-voice state of a backend, reached through generation-checked VoiceIds.
#pragma once

#include "engine/audio/audio_backend.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

// Freed slots are reused with a new generation, so memory stays bounded by the voices alive at once.
template <class T>
class VoiceSlots {
 public:
  VoiceId Add(T value) {
    std::uint32_t slot = 0;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& entry = slots_[slot];
    entry.generation = NextGeneration(entry.generation);
    entry.value.emplace(std::move(value));
    ++count_;
    return {slot, entry.generation};
  }

  T* Find(VoiceId id) {
    if (!id || id.slot >= slots_.size()) return nullptr;
    Slot& entry = slots_[id.slot];
    return entry.generation == id.generation && entry.value ? &*entry.value : nullptr;
  }
  const T* Find(VoiceId id) const { return const_cast<VoiceSlots*>(this)->Find(id); }

  // Hands the removed value back so that the backend can release what it holds.
  std::optional<T> Remove(VoiceId id) {
    T* value = Find(id);
    if (value == nullptr) return std::nullopt;
    std::optional<T> removed(std::move(*value));
    slots_[id.slot].value.reset();
    free_.push_back(id.slot);
    --count_;
    return removed;
  }

  template <class F>
  void ForEach(F&& function) {
    for (Slot& entry : slots_)
      if (entry.value) function(*entry.value);
  }

  int Count() const { return count_; }
  // Slots ever allocated: the high-water mark of voices alive at once.
  int Capacity() const { return static_cast<int>(slots_.size()); }

 private:
  struct Slot {
    std::uint32_t generation = 0;
    std::optional<T> value;
  };

  // Generation 0 marks an empty handle, so it is skipped on wrap-around.
  static std::uint32_t NextGeneration(std::uint32_t generation) {
    return generation == UINT32_MAX ? 1 : generation + 1;
  }

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  int count_ = 0;
};

}  // namespace engine
