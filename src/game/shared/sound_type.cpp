// Names and the loop rule of sound types.
#include "game/shared/sound_type.h"

#include "engine/core/enum_names.h"

namespace game {

// Decides which sound types loop and converts types to and from names. The mask 0x23 is binary
// 100011, so values 0, 1 and 5 loop; the range check comes first because shifting by a negative or
// too large value is undefined.
bool IsLoopingSoundType(SoundType type) {
  const auto value = static_cast<std::int32_t>(type);
  return value >= 0 && value <= 5 && ((0x23u >> value) & 1u) != 0;
}

namespace {

constexpr engine::EnumNames<SoundType, kAllSoundTypes.size()> kNames{
    {"MainMelody", "Conveyor", "GetItem", "ButtonMelt", "Fire", "Melting", "Transfusion", "Destruction", "EndLevel"}};

}  // namespace

std::string SoundTypeName(SoundType type) {
  // A value without a name keeps its number, so 42 gives "SoundType(42)".
  if (kNames.Has(type)) return std::string(kNames.Name(type));
  return "SoundType(" + std::to_string(static_cast<std::int32_t>(type)) + ")";
}

std::optional<SoundType> ParseSoundType(std::string_view name) { return kNames.FromName(name); }

}  // namespace game
