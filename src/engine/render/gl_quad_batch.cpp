// GlQuadBatch: screen-space quads (position, uv, colour) drawn in as few calls as the textures allow.
#include "engine/render/gl_quad_batch.h"

namespace engine {

void GlQuadBatch::Add(const ScreenQuad& quad) {
  if (quad.max.x <= quad.min.x || quad.max.y <= quad.min.y) return;
  const Color& c = quad.color;
  auto corner = [&](float x, float y, float u, float v) { stream_.AddVertex({x, y, u, v, c.r, c.g, c.b, c.a}); };
  // Two triangles, counter-clockwise on the screen.
  corner(quad.min.x, quad.min.y, quad.uvMin.x, quad.uvMin.y);
  corner(quad.max.x, quad.min.y, quad.uvMax.x, quad.uvMin.y);
  corner(quad.max.x, quad.max.y, quad.uvMax.x, quad.uvMax.y);
  corner(quad.min.x, quad.min.y, quad.uvMin.x, quad.uvMin.y);
  corner(quad.max.x, quad.max.y, quad.uvMax.x, quad.uvMax.y);
  corner(quad.min.x, quad.max.y, quad.uvMin.x, quad.uvMax.y);
}

void GlQuadBatch::Flush() {
  if (stream_.empty()) return;
  stream_.Flush();
  ++flushes_;
}

}  // namespace engine
