// GlQuadBatch: screen-space quads (position, uv, colour) drawn in as few calls as the textures allow.
#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/gl_triangle_stream.h"

namespace engine {

struct ScreenQuad {
  Vec2 min{0.0f};  // bottom-left corner, pixels from the bottom-left of the screen
  Vec2 max{0.0f};
  Vec2 uvMin{0.0f};
  Vec2 uvMax{1.0f};
  Color color = Color::White();
};

// The caller binds the program and the texture; Flush draws what was added since the last Flush.
class GlQuadBatch {
 public:
  // Empty or inverted quads are skipped.
  void Add(const ScreenQuad& quad);
  bool empty() const { return stream_.empty(); }
  void Flush();
  // Flushes that drew something, since the batch was made.
  int flushCount() const { return flushes_; }

 private:
  GlTriangleStream stream_{2, 2, 4};  // position, uv, colour
  int flushes_ = 0;
};

}  // namespace engine
