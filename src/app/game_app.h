// RunGame: sets up one run of the game from its options and plays it, headless or in a window.
#pragma once

#include "app/command_line.h"

namespace app {

// Returns the process exit status: 0 after a normal end, 2 for bad data or settings.
int RunGame(const Options& options);

}  // namespace app
