// GlTriangleStream: vertices rebuilt every frame and drawn as triangles in one call per flush.
#pragma once

#include <epoxy/gl.h>

#include <initializer_list>
#include <vector>

namespace engine {

// Interleaved float attributes at locations 0, 1, 2, ... of the sizes given (e.g. {3, 2, 4} for
// position, uv and colour). The caller binds the program and textures before Flush.
class GlTriangleStream {
 public:
  explicit GlTriangleStream(std::initializer_list<int> attributeSizes);
  ~GlTriangleStream();
  GlTriangleStream(const GlTriangleStream&) = delete;
  GlTriangleStream& operator=(const GlTriangleStream&) = delete;

  // One vertex: every attribute's floats, in order.
  void AddVertex(std::initializer_list<float> values) { vertices_.insert(vertices_.end(), values); }
  bool empty() const { return vertices_.empty(); }
  // Draws what was added since the last flush, then forgets it.
  void Flush();

 private:
  std::vector<float> vertices_;
  int floatsPerVertex_ = 0;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
};

}  // namespace engine
