// GlBillboardBatch: camera-facing squares in world space (particles), drawn in one call per flush.
#include "engine/render/gl_billboard_batch.h"

namespace engine {
namespace {

constexpr int kFloatsPerVertex = 3 + 2 + 4;

}  // namespace

GlBillboardBatch::GlBillboardBatch() {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
  glBindVertexArray(0);
}

GlBillboardBatch::~GlBillboardBatch() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
}

void GlBillboardBatch::Add(const Vec3& center, float size, const Color& color, const Vec3& right, const Vec3& up) {
  if (size <= 0.0f || color.a <= 0.0f) return;
  const Vec3 r = right * (size * 0.5f);
  const Vec3 u = up * (size * 0.5f);
  auto corner = [&](const Vec3& p, float s, float t) {
    vertices_.insert(vertices_.end(), {p.x, p.y, p.z, s, t, color.r, color.g, color.b, color.a});
  };
  corner(center - r - u, 0.0f, 0.0f);
  corner(center + r - u, 1.0f, 0.0f);
  corner(center + r + u, 1.0f, 1.0f);
  corner(center - r - u, 0.0f, 0.0f);
  corner(center + r + u, 1.0f, 1.0f);
  corner(center - r + u, 0.0f, 1.0f);
}

void GlBillboardBatch::Flush() {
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
