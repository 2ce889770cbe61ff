// Names of the perfect goals, as the trace shows them.
#include "game/score/perfect_goal_type.h"

#include "engine/core/enum_names.h"

namespace game {

namespace {
constexpr engine::EnumNames<PerfectGoalType, 3> kNames{{"Weight", "Pour", "Shot"}};
}  // namespace

std::string_view PerfectGoalTypeName(PerfectGoalType type) { return kNames.Name(type); }

}  // namespace game
