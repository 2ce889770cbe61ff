// The item meshes: drawable, lying flat along x at item size, and wound to agree with their normals.
#include <gtest/gtest.h>

#include "content/meshes/item_meshes.h"
#include "content/meshes/mesh_assembly.h"
#include "engine/render/primitive_meshes.h"

namespace content {
namespace {

// Share of triangles whose winding faces the same way as their vertex normals.
float AgreeingTriangles(const engine::Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& t = mesh.triangles();
  int agreeing = 0;
  // Three consecutive indices make one triangle, and the cross product of two of its edges points
  // to the side from which it appears counter-clockwise.
  for (std::size_t i = 0; i < t.size(); i += 3) {
    const engine::Vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    // Only the sign matters, so neither vector is normalized. A triangle without area gives zero
    // and counts as not agreeing.
    if (glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) > 0.0f) ++agreeing;
  }
  return static_cast<float>(agreeing) / static_cast<float>(t.size() / 3);
}

TEST(ItemMeshes, EveryShapeIsDrawableFlatAndItemSized) {
  for (game::ItemType type : game::kAllItemTypes) {
    SCOPED_TRACE(game::ItemTypeName(type));
    const auto mesh = BuildItemMesh(type);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->Validate(), "");
    // 36 indices are 12 triangles, as many as a plain box needs. It also keeps the division in
    // AgreeingTriangles away from zero.
    ASSERT_GE(mesh->triangles().size(), 36u);
    const engine::Vec3 size = mesh->bounds().max - mesh->bounds().min;
    const engine::Vec3 centre = (mesh->bounds().max + mesh->bounds().min) * 0.5f;
    EXPECT_GE(size.x, 0.25f);
    EXPECT_LE(size.x, 0.8f);
    EXPECT_LT(size.y, size.x) << "lies flat";
    EXPECT_LE(size.z, size.x + 1e-4f) << "long axis along x";
    EXPECT_LT(glm::length(centre), 0.12f);
    // With 100 triangles, two may disagree; with 12, a single one gives 0.917 and fails.
    EXPECT_GE(AgreeingTriangles(*mesh), 0.98f) << "faces turned inside out";
  }
}

TEST(MeshAssembly, PlacesTurnsAndScalesPartsKeepingNormalsUnitAndOutward) {
  const auto box = engine::PrimitiveMeshes::Box(engine::Vec3(1.0f));
  const auto mesh = MeshAssembly()
                        .Add(*box, {5, 0, 0}, glm::angleAxis(0.7f, engine::Vec3(0, 1, 0)), {2, 1, 1})
                        .Add(*box, {-5, 0, 0})
                        .Build("two boxes");
  EXPECT_EQ(mesh->vertices().size(), 2 * box->vertices().size());
  EXPECT_EQ(mesh->Validate(), "");
  // The unit box moved to x = -5 reaches half a unit further, to -5.5. The other box sits at x = 5
  // and is stretched to double length, which would leave normals off unit length if they were
  // scaled without being normalized again.
  EXPECT_NEAR(mesh->bounds().min.x, -5.5f, 1e-5f);
  for (const engine::Vec3& normal : mesh->normals()) EXPECT_NEAR(glm::length(normal), 1.0f, 1e-5f);
  EXPECT_EQ(AgreeingTriangles(*mesh), 1.0f);
}

}  // namespace
}  // namespace content
