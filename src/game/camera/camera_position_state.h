// CameraPositionState: the fixed viewpoints of a level, one per stage.
#pragma once

#include <string_view>

namespace game {

enum class CameraPositionState { Collect = 0, Melt = 1, Casting = 2, Opening = 3, OscarView = 4 };

std::string_view CameraPositionStateName(CameraPositionState state);

}  // namespace game
