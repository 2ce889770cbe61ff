// GlBillboardBatch: camera-facing squares in world space (particles), drawn in one call per flush.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

class GlBillboardBatch {
 public:
  GlBillboardBatch();
  ~GlBillboardBatch();
  GlBillboardBatch(const GlBillboardBatch&) = delete;
  GlBillboardBatch& operator=(const GlBillboardBatch&) = delete;

  // A square of side `size` around `center`, spanned by the camera's unit right and up axes.
  void Add(const Vec3& center, float size, const Color& color, const Vec3& right, const Vec3& up);
  bool empty() const { return vertices_.empty(); }
  // Draws what was added since the last flush with the bound program: position (location 0),
  // uv (1), colour (2).
  void Flush();

 private:
  std::vector<float> vertices_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
};

}  // namespace engine
