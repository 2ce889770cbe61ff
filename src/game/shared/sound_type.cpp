// Names and the loop rule of sound types.
#include "game/shared/sound_type.h"

namespace game {

bool IsLoopingSoundType(SoundType type) {
  const auto value = static_cast<std::int32_t>(type);
  return value >= 0 && value <= 5 && ((0x23u >> value) & 1u) != 0;
}

std::string SoundTypeName(SoundType type) {
  switch (type) {
    case SoundType::MainMelody:
      return "MainMelody";
    case SoundType::Conveyor:
      return "Conveyor";
    case SoundType::GetItem:
      return "GetItem";
    case SoundType::ButtonMelt:
      return "ButtonMelt";
    case SoundType::Fire:
      return "Fire";
    case SoundType::Melting:
      return "Melting";
    case SoundType::Transfusion:
      return "Transfusion";
    case SoundType::Destruction:
      return "Destruction";
    case SoundType::EndLevel:
      return "EndLevel";
  }
  return "SoundType(" + std::to_string(static_cast<std::int32_t>(type)) + ")";
}

std::optional<SoundType> ParseSoundType(std::string_view name) {
  for (const SoundType type : kAllSoundTypes)
    if (SoundTypeName(type) == name) return type;
  return std::nullopt;
}

}  // namespace game
