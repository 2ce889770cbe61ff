// DrawAppIcon: the window's icon, a gold ingot on a forge-orange tile, drawn by code.
#pragma once

#include "engine/render/gl_device.h"

namespace app {

// A square picture of `size` pixels (at least 1), rows from the bottom, with transparent corners.
engine::RgbaImage DrawAppIcon(int size);

}  // namespace app
