// GlQuadBatch: screen-space quads (position, uv, colour) drawn in as few calls as the textures allow.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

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
  GlQuadBatch();
  ~GlQuadBatch();
  GlQuadBatch(const GlQuadBatch&) = delete;
  GlQuadBatch& operator=(const GlQuadBatch&) = delete;

  // Empty or inverted quads are skipped.
  void Add(const ScreenQuad& quad);
  bool empty() const { return vertices_.empty(); }
  void Flush();

 private:
  std::vector<float> vertices_;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
};

}  // namespace engine
