// Names of the perfect goals, as the trace shows them.
#include "game/score/perfect_goal_type.h"

namespace game {

std::string_view PerfectGoalTypeName(PerfectGoalType type) {
  switch (type) {
    case PerfectGoalType::Weight:
      return "Weight";
    case PerfectGoalType::Pour:
      return "Pour";
    case PerfectGoalType::Shot:
      return "Shot";
  }
  return "Unknown";
}

}  // namespace game
