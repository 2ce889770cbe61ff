// SurfacePattern: procedural detail that the lit shader lays over a material's colour.
#pragma once

#include <memory>

#include "engine/render/texture_2d.h"

namespace engine {

enum class SurfacePattern {
  None,
  Grain,  // a fine, even speckle: rubber, concrete, cast iron
  Rust,   // blotches of matt orange-brown over whatever colour is under them
  Brick,  // courses of bricks with staggered joints and pale mortar
  Wood,   // long wavy grain along the first axis across the face
};

// The tiling detail texture of a pattern: RGB is a multiplier of the surface's colour stored at half
// (128 leaves it as it is, 255 doubles it) and A how much of the surface's shine stays (255 all of
// it, 0 none, as on rust). The same kind and size always give the same pixels; None is one
// neutral pixel. `size` is raised to at least 8.
std::shared_ptr<Texture2D> MakePatternTexture(SurfacePattern pattern, int size = 128);

}  // namespace engine
