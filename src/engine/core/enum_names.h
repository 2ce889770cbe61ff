// EnumNames: one table of an enumeration's names, indexed by value from 0, read both ways.
//
//   inline constexpr engine::EnumNames<Metal, 2> kMetalNames{{"Copper", "Gold"}};
//   kMetalNames.Name(Metal::Gold) == "Gold";  kMetalNames.FromName("Gold") == Metal::Gold
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

template <class E, std::size_t N>
class EnumNames {
 public:
  explicit constexpr EnumNames(std::array<std::string_view, N> names) : names_(names) {}

  constexpr bool Has(E value) const {
    const auto index = static_cast<long long>(value);
    return index >= 0 && static_cast<std::size_t>(index) < N;
  }
  // The enumerator's own name; `fallback` for a value outside the table.
  constexpr std::string_view Name(E value, std::string_view fallback = "Unknown") const {
    return Has(value) ? names_[static_cast<std::size_t>(value)] : fallback;
  }
  // Exact, case-sensitive match of an enumerator's name.
  [[nodiscard]] constexpr std::optional<E> FromName(std::string_view name) const {
    for (std::size_t i = 0; i < N; ++i) {
      if (names_[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
  }
  constexpr const std::array<std::string_view, N>& names() const { return names_; }

 private:
  std::array<std::string_view, N> names_;
};

}  // namespace engine
