// SoundType: every sound of the game by name, with the rule for which of them loop.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class SoundType : std::int32_t {
  MainMelody = 0,
  Conveyor = 1,
  GetItem = 2,
  ButtonMelt = 3,
  Fire = 4,
  Melting = 5,
  Transfusion = 6,
  Destruction = 7,
  EndLevel = 8,
};

inline constexpr std::array<SoundType, 9> kAllSoundTypes{
    SoundType::MainMelody, SoundType::Conveyor,    SoundType::GetItem,     SoundType::ButtonMelt, SoundType::Fire,
    SoundType::Melting,    SoundType::Transfusion, SoundType::Destruction, SoundType::EndLevel};

// A type loops when its value is at most 5 and its bit is set in 0x23: MainMelody, Conveyor, Melting.
bool IsLoopingSoundType(SoundType type);

// The enumerator's name ("GetItem"); "SoundType(<value>)" for a value outside the list.
std::string SoundTypeName(SoundType type);
[[nodiscard]] std::optional<SoundType> ParseSoundType(std::string_view name);

}  // namespace game
