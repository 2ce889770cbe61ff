// GlMeshCache: the GPU copies of meshes, uploaded again whenever a mesh's version changes.
#include "engine/render/gl_mesh_cache.h"

#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Keeps one entry per mesh, keyed by the mesh's address, and hands out the buffers to draw it
// with. Get compares the entry's weak reference and version with the mesh and calls Upload only
// when either is stale, so an unchanged mesh costs one map lookup. Upload interleaves the vertices
// and marks the entry drawable. ReleaseUnused and the destructor return GL objects through Free,
// so both need the GL context current.
constexpr int kFloatsPerVertex = 3 + 3 + 2 + 4;

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [key, entry] : entries_) Free(entry.buffers);
}

const GlMeshBuffers* GlMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  if (!mesh) return nullptr;
  // A new entry starts with an expired weak reference and no buffers, so it takes the upload path
  // below.
  auto [found, added] = entries_.try_emplace(mesh.get());
  Entry& entry = found->second;
  // A freed mesh's address may come back for a new one, which must not reuse the old upload.
  const bool sameMesh = !added && !entry.mesh.expired();
  if (!sameMesh || entry.version != mesh->version()) {
    entry.mesh = mesh;
    // Recorded before Upload, so a mesh that fails validation is not tried or logged again until
    // its version changes.
    entry.version = mesh->version();
    Upload(*mesh, entry);
  }
  return entry.drawable ? &entry.buffers : nullptr;
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& entry) {
  // Cleared first, so either early return leaves the mesh undrawn, while buffers from an earlier
  // version stay for the next good upload.
  entry.drawable = false;
  if (mesh.triangleCount() == 0) return;
  if (const std::string problem = mesh.Validate(); !problem.empty()) {
    Log::Warning(problem + " It is not drawn until then.");
    return;
  }
  const std::size_t count = static_cast<std::size_t>(mesh.vertexCount());
  std::vector<float> data;
  data.reserve(count * kFloatsPerVertex);
  for (std::size_t i = 0; i < count; ++i) {
    const Vec3& position = mesh.vertices()[i];
    const Vec3& normal = mesh.normals()[i];
    const Vec2 uv = mesh.uv().empty() ? Vec2(0.0f) : mesh.uv()[i];
    const Color color = mesh.colors().empty() ? Color::White() : mesh.colors()[i];
    data.insert(data.end(), {position.x, position.y, position.z, normal.x, normal.y, normal.z, uv.x, uv.y, color.r,
                             color.g, color.b, color.a});
  }
  GlMeshBuffers& buffers = entry.buffers;
  if (buffers.vertexArray == 0) {
    glGenVertexArrays(1, &buffers.vertexArray);
    glGenBuffers(1, &buffers.vertexBuffer);
    glGenBuffers(1, &buffers.indexBuffer);
  }
  glBindVertexArray(buffers.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  // The vertex array records this index buffer binding, so it must be bound while the array is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles().size() * sizeof(std::uint32_t)),
               mesh.triangles().data(), GL_STATIC_DRAW);
  // 12 floats make 48 bytes; the attributes start at bytes 0, 12, 24 and 32.
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  const int sizes[] = {3, 3, 2, 4};
  std::size_t offset = 0;
  for (GLuint location = 0; location < 4; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset * sizeof(float)));
    offset += static_cast<std::size_t>(sizes[location]);
  }
  glBindVertexArray(0);
  buffers.indexCount = static_cast<GLsizei>(mesh.triangles().size());
  entry.drawable = true;
  ++uploads_;
}

void GlMeshCache::ReleaseUnused() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second.buffers);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlMeshCache::Free(GlMeshBuffers& buffers) {
  // The three objects are made together, so no vertex array means there is nothing to delete.
  if (buffers.vertexArray == 0) return;
  glDeleteVertexArrays(1, &buffers.vertexArray);
  glDeleteBuffers(1, &buffers.vertexBuffer);
  glDeleteBuffers(1, &buffers.indexBuffer);
  buffers = {};
}

}  // namespace engine
