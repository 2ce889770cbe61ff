// GlTriangleStream: vertices rebuilt every frame and drawn as triangles in one call per flush.
#pragma once

#include <epoxy/gl.h>

#include <initializer_list>
#include <vector>

namespace engine {

// Interleaved float attributes at locations 0, 1, 2, ... of the sizes given (e.g. {3, 2, 4} for
// position, uv and colour). The caller binds the program and textures before drawing.
class GlTriangleStream {
 public:
  explicit GlTriangleStream(std::initializer_list<int> attributeSizes);
  ~GlTriangleStream();
  GlTriangleStream(const GlTriangleStream&) = delete;
  GlTriangleStream& operator=(const GlTriangleStream&) = delete;

  // One vertex: every attribute's floats, in order.
  void AddVertex(std::initializer_list<float> values) { vertices_.insert(vertices_.end(), values); }
  bool empty() const { return vertices_.empty(); }
  int vertexCount() const { return static_cast<int>(vertices_.size()) / floatsPerVertex_; }
  // Every attribute's floats of every vertex added since the last Clear, in order.
  const std::vector<float>& floats() const { return vertices_; }

  // Sends the vertices added since the last Clear to the GPU, in fresh storage, so that a draw
  // still queued from the old contents does not make the driver wait.
  void Upload();
  // Draws `count` vertices of the last Upload from the `first`.
  void Draw(int first, int count) const;
  void Clear() { vertices_.clear(); }
  // Uploads and draws what was added since the last flush, then forgets it.
  void Flush();

 private:
  std::vector<float> vertices_;
  int floatsPerVertex_ = 0;
  GLuint vertexArray_ = 0;
  GLuint vertexBuffer_ = 0;
};

}  // namespace engine
