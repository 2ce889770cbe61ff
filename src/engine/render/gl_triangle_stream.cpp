// GlTriangleStream: one vertex array and a streamed buffer.
#include "engine/render/gl_triangle_stream.h"

#include <numeric>

namespace engine {

// Gathers interleaved float vertices in memory and draws them as triangles from one GPU buffer.
// The constructor records the attribute layout once; afterwards Upload refills the buffer and Draw
// draws a range of it, while Flush does both and clears. Draw sees what the last Upload sent, not
// vertices added since.
GlTriangleStream::GlTriangleStream(std::initializer_list<int> attributeSizes)
    : floatsPerVertex_(std::accumulate(attributeSizes.begin(), attributeSizes.end(), 0)) {
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const GLsizei stride = floatsPerVertex_ * static_cast<GLsizei>(sizeof(float));
  GLuint location = 0;
  std::size_t offset = 0;
  for (int size : attributeSizes) {
    glEnableVertexAttribArray(location);
    // The call also records the buffer bound now, so Draw needs to bind the vertex array alone.
    // Sizes {2, 2, 4} give a stride of 32 bytes and offsets 0, 8 and 16.
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    ++location;
    offset += static_cast<std::size_t>(size) * sizeof(float);
  }
  glBindVertexArray(0);
}

GlTriangleStream::~GlTriangleStream() {
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteBuffers(1, &vertexBuffer_);
}

void GlTriangleStream::Upload() {
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
}

void GlTriangleStream::Draw(int first, int count) const {
  if (count <= 0) return;
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLES, first, count);
  glBindVertexArray(0);
}

void GlTriangleStream::Flush() {
  if (vertices_.empty()) return;
  Upload();
  Draw(0, vertexCount());
  Clear();
}

}  // namespace engine
