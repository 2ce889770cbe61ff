// GlQuadBatch: screen-space quads (position, uv, colour) drawn in as few calls as the textures allow.
#include "engine/render/gl_quad_batch.h"

namespace engine {
namespace {

constexpr int kFloatsPerVertex = 2 + 2 + 4;

}  // namespace

GlQuadBatch::GlQuadBatch() {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
  glBindVertexArray(0);
}

GlQuadBatch::~GlQuadBatch() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
}

void GlQuadBatch::Add(const ScreenQuad& quad) {
  if (quad.max.x <= quad.min.x || quad.max.y <= quad.min.y) return;
  const Color& c = quad.color;
  auto corner = [&](float x, float y, float u, float v) {
    vertices_.insert(vertices_.end(), {x, y, u, v, c.r, c.g, c.b, c.a});
  };
  // Two triangles, counter-clockwise on the screen.
  corner(quad.min.x, quad.min.y, quad.uvMin.x, quad.uvMin.y);
  corner(quad.max.x, quad.min.y, quad.uvMax.x, quad.uvMin.y);
  corner(quad.max.x, quad.max.y, quad.uvMax.x, quad.uvMax.y);
  corner(quad.min.x, quad.min.y, quad.uvMin.x, quad.uvMin.y);
  corner(quad.max.x, quad.max.y, quad.uvMax.x, quad.uvMax.y);
  corner(quad.min.x, quad.max.y, quad.uvMin.x, quad.uvMax.y);
}

void GlQuadBatch::Flush() {
  if (vertices_.empty()) return;
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
  glBindVertexArray(0);
  vertices_.clear();
}

}  // namespace engine
