// GlQuadBatch: a frame's screen-space quads (position, uv, colour) in runs that share a texture,
// drawn in as few calls as the textures allow.
#include "engine/render/gl_quad_batch.h"

namespace engine {

void GlQuadBatch::Begin(const glm::ivec2& size) {
  size_ = size;
  stream_.Clear();
  runs_.clear();
  texture_.reset();
  uploaded_ = false;
  flushedEarly_ = false;
}

void GlQuadBatch::Use(const std::shared_ptr<const Texture2D>& texture) { texture_ = texture; }

void GlQuadBatch::Add(const ScreenQuad& quad) {
  if (quad.max.x <= quad.min.x || quad.max.y <= quad.min.y) return;
  // Blending a colour of no alpha leaves every channel as it was.
  if (quad.color.a <= 0.0f) return;
  if (quad.max.x <= 0.0f || quad.max.y <= 0.0f || quad.min.x >= static_cast<float>(size_.x) ||
      quad.min.y >= static_cast<float>(size_.y))
    return;
  if (runs_.empty() || runs_.back().texture != texture_) runs_.push_back({texture_, stream_.vertexCount(), 0});
  runs_.back().vertexCount += kVerticesPerQuad;
  uploaded_ = false;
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

void GlQuadBatch::Draw() {
  if (runs_.empty()) return;
  if (!uploaded_) stream_.Upload();
  uploaded_ = true;
  for (const QuadRun& run : runs_) {
    bind_(run.texture);
    stream_.Draw(run.firstVertex, run.vertexCount);
    ++draws_;
  }
}

void GlQuadBatch::Flush() {
  if (runs_.empty()) return;
  Draw();
  flushedEarly_ = true;
  stream_.Clear();
  runs_.clear();
  uploaded_ = false;
}

}  // namespace engine
