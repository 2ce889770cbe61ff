// ResultGameController: marks the end-of-level result panel, which the UI controller shows and hides.
#pragma once

#include "engine/core/component.h"

namespace game {

class ResultGameController : public engine::Component {};

}  // namespace game
