// GlMeshCache: the GPU copies of meshes, uploaded again whenever a mesh's version changes.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/mesh.h"

namespace engine {

// One vertex array per mesh: position (location 0), normal (1), uv (2), colour (3), all floats.
struct GlMeshBuffers {
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
};

class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The buffers to draw `mesh` with, uploaded on first use and after each change of its version.
  // None for a mesh with no triangles, or one that does not validate (logged once per version).
  // Without uv the texture's corner is sampled; without colours the vertices are white.
  const GlMeshBuffers* Get(const std::shared_ptr<const Mesh>& mesh);
  // Frees the buffers of meshes that no longer exist.
  void ReleaseUnused();

  int size() const { return static_cast<int>(entries_.size()); }
  // Uploads so far, so that tests can see a mesh is not sent again each frame.
  int uploadCount() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    std::uint64_t version = 0;
    bool drawable = false;
    GlMeshBuffers buffers;
  };

  void Upload(const Mesh& mesh, Entry& entry);
  static void Free(GlMeshBuffers& buffers);

  std::unordered_map<const Mesh*, Entry> entries_;
  int uploads_ = 0;
};

}  // namespace engine
