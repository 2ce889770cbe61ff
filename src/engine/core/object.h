// Base of everything that can be destroyed, and Ref<T>: a generation-checked weak handle to it.
#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::uint32_t SlotIndex() const { return slot_; }
  std::uint32_t Generation() const { return generation_; }

 private:
  std::uint32_t slot_;
  std::uint32_t generation_;
};

namespace detail {
// True while the object that took this slot at this generation has not been freed.
bool IsSlotAlive(std::uint32_t slot, std::uint32_t generation);
}  // namespace detail

// Empties by itself when its target is freed; never dangles. T may be an interface that an
// Object implements.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.Get());
  }

  T* Get() const { return target_ && detail::IsSlotAlive(slot_, generation_) ? target_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }

  // Compares targets, so two empty refs are equal whatever they once pointed at.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  void Reset(T* target) {
    target_ = target;
    const Object* object = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      object = target;
    } else {
      object = dynamic_cast<const Object*>(target);
    }
    if (object == nullptr) {
      target_ = nullptr;
      return;
    }
    slot_ = object->SlotIndex();
    generation_ = object->Generation();
  }

  T* target_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
