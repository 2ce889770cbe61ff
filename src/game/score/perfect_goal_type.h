// PerfectGoalType: the three goals that can each earn one star.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

enum class PerfectGoalType : std::int32_t {
  Weight = 0,  // the mix of metals in the basket
  Pour = 1,    // how full the mould was poured
  Shot = 2,    // where the timing bar stood at the hammer blow
};

// The enumerator's own name ("Weight"); "Unknown" for a value outside the enumeration.
std::string_view PerfectGoalTypeName(PerfectGoalType type);

}  // namespace game
