// GPU copies of meshes and textures: uploaded when new or changed, freed with their source.
#include "engine/render/gl_mesh_cache.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/gl_test_window.h"
#include "engine/render/gl_texture_cache.h"
#include "engine/render/primitive_meshes.h"

namespace engine {
namespace {

using GlCacheTest = testing::GlWindowFixture;

TEST_F(GlCacheTest, MeshThatDoesNotValidateIsSkippedAndReportedOncePerVersion) {
  GlMeshCache cache;
  auto mesh = std::make_shared<Mesh>("bent");
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh->SetNormals(std::vector<Vec3>(3, Vec3(0, 0, -1)));
  mesh->SetTriangles({0, 1, 7});
  LogCapture log;
  EXPECT_EQ(cache.Get(mesh), nullptr);
  EXPECT_EQ(cache.Get(mesh), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("'bent': index 7 is out of range"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("It is not drawn"), std::string::npos);
  mesh->SetTriangles({0, 1, 2});
  const GlMeshBuffers* buffers = cache.Get(mesh);
  ASSERT_NE(buffers, nullptr);
  EXPECT_EQ(buffers->indexCount, 3);
  EXPECT_EQ(cache.Get(std::make_shared<Mesh>()), nullptr);  // nothing to draw, nothing to report
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(GlCacheTest, FreedMeshesLoseTheirBuffersAndNewOnesAreUploadedAfresh) {
  GlMeshCache cache;
  std::shared_ptr<Mesh> first = PrimitiveMeshes::Box();
  ASSERT_NE(cache.Get(first), nullptr);
  first.reset();
  cache.ReleaseUnused();
  EXPECT_EQ(cache.size(), 0);
  // Whether or not the new mesh lands at the old address, it is uploaded as a mesh of its own.
  first = PrimitiveMeshes::Box();
  ASSERT_NE(cache.Get(first), nullptr);
  EXPECT_EQ(cache.uploadCount(), 2);
  cache.ReleaseUnused();
  EXPECT_EQ(cache.size(), 1);
}

TEST_F(GlCacheTest, TextureIsUploadedAgainOnlyAfterApply) {
  GlTextureCache cache;
  auto texture = std::make_shared<Texture2D>(4, 4);
  cache.Bind(texture);
  texture->SetFilterMode(FilterMode::Point);  // sampler state, no new upload
  cache.Bind(texture);
  EXPECT_EQ(cache.uploadCount(), 1);
  texture->SetPixel(0, 0, Color::Black());
  cache.Bind(texture);
  EXPECT_EQ(cache.uploadCount(), 1);
  texture->Apply();
  cache.Bind(texture);
  EXPECT_EQ(cache.uploadCount(), 2);
  texture.reset();
  cache.ReleaseUnused();
  EXPECT_EQ(cache.size(), 0);
  EXPECT_EQ(GlDevice::TakeError(), "");
}

}  // namespace
}  // namespace engine
