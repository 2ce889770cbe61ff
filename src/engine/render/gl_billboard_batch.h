// GlBillboardBatch: camera-facing squares in world space (particles), drawn in one call per flush.
#pragma once

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/gl_triangle_stream.h"

namespace engine {

class GlBillboardBatch {
 public:
  // A square of side `size` around `center`, spanned by the camera's unit right and up axes.
  void Add(const Vec3& center, float size, const Color& color, const Vec3& right, const Vec3& up);
  bool empty() const { return stream_.empty(); }
  // Draws what was added since the last flush with the bound program: position (location 0),
  // uv (1), colour (2).
  void Flush() { stream_.Flush(); }

 private:
  GlTriangleStream stream_{3, 2, 4};
};

}  // namespace engine
