// Procedural meshes: closed surfaces, outward normals and winding that agrees with the normals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

#include "engine/render/primitive_meshes.h"
#include "engine/render/profile_meshes.h"

namespace engine {
namespace {

// The mesh is held as a function, so it is built inside the running test and not while the
// parameters are being registered. The name becomes the test's suffix.
struct BuiltMesh {
  std::string name;
  std::function<std::shared_ptr<Mesh>()> build;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BuiltMesh. Without it a failure would print the object's raw bytes.
void PrintTo(const BuiltMesh& mesh, std::ostream* out) { *out << mesh.name; }

// Vertices are duplicated along seams and creases; weld them by position, to a ten-thousandth of
// the mesh's size, to follow edges.
using WeldKey = std::tuple<long, long, long>;
// Rounding to whole steps gives keys that compare exactly. For a box whose longest side is 3 the
// scale is about 3333, so a corner at 1.5 becomes 5000. Negative and positive zero also meet in
// the same key.
WeldKey Weld(const Vec3& p, float scale) {
  return {std::lround(p.x * scale), std::lround(p.y * scale), std::lround(p.z * scale)};
}

// Every directed edge of a closed, consistently wound surface is matched by the same edge the
// other way round, exactly once.
void ExpectClosedAndConsistent(const Mesh& mesh) {
  // Triangle 0, 1, 2 adds the edges 0 to 1, 1 to 2 and 2 to 0; the neighbour across the first must
  // add 1 to 0. A mesh without triangles adds nothing and passes, so callers need another check
  // that it is not empty.
  std::map<std::pair<WeldKey, WeldKey>, int> edges;
  const Vec3 size = mesh.bounds().size();
  // Scaling by the longest side lets the sphere of radius 0.002 be welded as finely as large
  // shapes. A fixed step could merge its separate vertices.
  const float scale = 1e4f / std::max({size.x, size.y, size.z});
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    for (int k = 0; k < 3; ++k) edges[{Weld(v[t[i + k]], scale), Weld(v[t[i + (k + 1) % 3]], scale)}]++;
  }
  int unmatched = 0;
  for (const auto& [edge, count] : edges) {
    EXPECT_EQ(count, 1) << mesh.name() << ": a directed edge is used twice (flipped triangle)";
    const auto back = edges.find({edge.second, edge.first});
    if (back == edges.end() || back->second != 1) ++unmatched;
  }
  EXPECT_EQ(unmatched, 0) << mesh.name() << ": open or inconsistently wound edges";
}

// Each triangle spans a tetrahedron with the origin, and the triple product is six times its
// signed volume. On a closed surface the parts outside the shape cancel, so the origin may lie
// anywhere. The sum is positive when the faces wind counter-clockwise seen from outside, negative
// when the mesh is inside out.
float SignedVolume(const Mesh& mesh) {
  float volume = 0.0f;
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  for (std::size_t i = 0; i < t.size(); i += 3) volume += glm::dot(v[t[i]], glm::cross(v[t[i + 1]], v[t[i + 2]]));
  return volume / 6.0f;
}

// For shapes that are convex around the origin: every normal and every face points away from it.
void ExpectOutwardAndAgreeing(const Mesh& mesh) {
  const auto& v = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& t = mesh.triangles();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    // Only the sign of the products with this vector matters, so it is left unnormalised. A
    // triangle without area gives zero and fails the strict comparison too.
    const Vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    const Vec3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
    ASSERT_GT(glm::dot(face, centre), 0.0f) << mesh.name() << ": triangle " << i / 3 << " faces inwards";
    for (int k = 0; k < 3; ++k) {
      // Smooth normals lean away from the flat face, so they need only lie on its side, not equal
      // its direction.
      ASSERT_GT(glm::dot(n[t[i + k]], face), 0.0f) << mesh.name() << ": normal disagrees with winding";
      ASSERT_NEAR(glm::length(n[t[i + k]]), 1.0f, 1e-4f) << mesh.name();
    }
  }
}

class ClosedMesh : public ::testing::TestWithParam<BuiltMesh> {};

TEST_P(ClosedMesh, IsWatertightWoundOutwardAndValid) {
  const auto mesh = GetParam().build();
  // Stops here on an empty mesh, since the loops over triangles would find nothing to object to.
  ASSERT_GT(mesh->triangleCount(), 0);
  EXPECT_EQ(mesh->Validate(), "");
  EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
  ExpectClosedAndConsistent(*mesh);
  // A mesh turned wholly inside out still matches all its edges; the sign of the volume tells it
  // apart.
  EXPECT_GT(SignedVolume(*mesh), 0.0f);
  ExpectOutwardAndAgreeing(*mesh);
}

INSTANTIATE_TEST_SUITE_P(
    PrimitiveAndProfileMeshes, ClosedMesh,
    ::testing::Values(BuiltMesh{"Box", [] { return PrimitiveMeshes::Box(Vec3(1.0f, 2.0f, 3.0f)); }},
                      BuiltMesh{"Sphere", [] { return PrimitiveMeshes::Sphere(0.5f, 12, 8); }},
                      BuiltMesh{"TinySphere", [] { return PrimitiveMeshes::Sphere(0.002f, 24, 16); }},
                      BuiltMesh{"Cylinder", [] { return PrimitiveMeshes::Cylinder(0.5f, 2.0f, 10); }},
                      BuiltMesh{"Capsule", [] { return PrimitiveMeshes::Capsule(0.5f, 3.0f, 10, 4); }},
                      BuiltMesh{"ShortCapsuleIsASphere", [] { return PrimitiveMeshes::Capsule(0.5f, 0.2f, 10, 4); }},
                      BuiltMesh{"CoinLathe",
                                [] {
                                  // Profile points are radius and height. This one runs from the
                                  // axis out along the bottom, up the rim and back to the axis, so
                                  // the turned surface closes.
                                  return ProfileMeshes::Lathe({{0, -0.1f}, {1, -0.1f}, {1, 0.1f}, {0, 0.1f}}, 16);
                                }},
                      BuiltMesh{"ConeLathe",
                                [] {
                                  return ProfileMeshes::Lathe({{0, -1}, {1, -1}, {0, 1}}, 8);
                                }},
                      BuiltMesh{"ConvexExtrusion",
                                [] {
                                  return ProfileMeshes::Extrude({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 0.5f);
                                }},
                      BuiltMesh{"ClockwiseExtrusion",
                                [] {
                                  // This outline runs clockwise, unlike the square above, and must
                                  // still come out wound outward.
                                  return ProfileMeshes::Extrude({{0, 1}, {1, -1}, {-1, -1}}, 1.0f);
                                }}),
    [](const auto& info) { return info.param.name; });

TEST(ProfileMeshes, ConcaveExtrusionIsClosedWithCapsFacingAlongZ) {
  // An L-shaped outline, like a hammer's head and handle.
  const auto mesh = ProfileMeshes::Extrude({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 1.0f);
  // The outward check is left out because it holds only for convex shapes. Volume covers the
  // overall winding, and the loop below compares each normal with its own face.
  EXPECT_EQ(mesh->Validate(), "");
  ExpectClosedAndConsistent(*mesh);
  // Area 5 times depth 1.
  EXPECT_NEAR(SignedVolume(*mesh), 5.0f, 1e-4f);
  const auto& v = mesh->vertices();
  const auto& t = mesh->triangles();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    const Vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    for (int k = 0; k < 3; ++k) EXPECT_GT(glm::dot(mesh->normals()[t[i + k]], face), 0.0f);
  }
}

TEST(ProfileMeshes, SelfCrossingOutlineGivesAnEmptyMesh) {
  // The edges from (0, 0) to (1, 1) and from (1, 0) to (0, 1) cross at (0.5, 0.5), so the outline
  // encloses no simple area. The result is a mesh without triangles, not a null pointer.
  const auto mesh = ProfileMeshes::Extrude({{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 1.0f);
  EXPECT_EQ(mesh->triangleCount(), 0);
}

TEST(ProfileMeshes, SmoothProfileSharesNormalsAndCreasesStaySharp) {
  // A sphere's pole normals point straight along the axis; a cylinder's rim keeps side and cap apart.
  const auto sphere = PrimitiveMeshes::Sphere(1.0f, 8, 6);
  for (std::size_t i = 0; i < sphere->vertices().size(); ++i) {
    // On a unit sphere around the origin the outward normal equals the vertex's own direction, so
    // their dot product is 1, at the poles as well.
    EXPECT_NEAR(glm::dot(sphere->normals()[i], glm::normalize(sphere->vertices()[i])), 1.0f, 1e-4f);
  }
  const auto cylinder = PrimitiveMeshes::Cylinder(1.0f, 2.0f, 8);
  for (std::size_t i = 0; i < cylinder->vertices().size(); ++i) {
    const Vec3 n = cylinder->normals()[i];
    // Side normals have no y part and cap normals have nothing else. Averaging the two at the rim
    // would give a y of about 0.7 and fail both halves.
    EXPECT_TRUE(std::abs(n.y) < 1e-5f || std::abs(std::abs(n.y) - 1.0f) < 1e-5f) << "bevelled normal " << n.y;
  }
}

TEST(PrimitiveMeshes, BoundsMatchTheRequestedSizes) {
  EXPECT_EQ(PrimitiveMeshes::Box(Vec3(1, 2, 3))->bounds().size(), Vec3(1, 2, 3));
  const Bounds capsule = PrimitiveMeshes::Capsule(0.5f, 3.0f)->bounds();
  // The height of 3 includes the round ends, and the width is twice the radius of 0.5.
  EXPECT_NEAR(capsule.size().y, 3.0f, 1e-5f);
  EXPECT_NEAR(capsule.size().x, 1.0f, 1e-5f);
  EXPECT_NEAR(capsule.center().y, 0.0f, 1e-5f);
}

TEST(PrimitiveMeshes, PlaneFacesUpAndQuadFacesMinusZ) {
  for (const auto& [mesh, facing] : {std::pair{PrimitiveMeshes::Plane(2, 2, 3), Vec3(0, 1, 0)},
                                     std::pair{PrimitiveMeshes::Quad(2, 1), Vec3(0, 0, -1)}}) {
    EXPECT_EQ(mesh->Validate(), "");
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
      EXPECT_GT(glm::dot(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]), facing), 0.0f) << mesh->name();
    }
    for (const Vec3& n : mesh->normals()) EXPECT_EQ(n, facing);
  }
  // Three cells each way make 9 squares of two triangles.
  EXPECT_EQ(PrimitiveMeshes::Plane(2, 2, 3)->triangleCount(), 18);
}

TEST(Mesh, SettersBumpTheVersionAndValidateNamesTheProblem) {
  Mesh mesh("broken");
  const auto before = mesh.version();
  mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // With three vertices the last valid index is 2. Normals are missing as well at this point, and
  // that is the problem looked for first.
  mesh.SetTriangles({0, 1, 3});
  EXPECT_GT(mesh.version(), before);
  EXPECT_NE(mesh.Validate().find("0 normals for 3 vertices"), std::string::npos);
  // Has to cope with the index that is out of range, since the bad triangle is still in place.
  mesh.RecalculateNormals();
  EXPECT_NE(mesh.Validate().find("index 3 is out of range"), std::string::npos);
  mesh.SetTriangles({0, 1, 2});
  mesh.RecalculateNormals();
  EXPECT_EQ(mesh.Validate(), "");
  // The corners run counter-clockwise in the xy plane, and the cross product of the x and y axes
  // is +z.
  EXPECT_EQ(mesh.normals()[0], Vec3(0, 0, 1));
  mesh.SetTriangles({0, 1});
  EXPECT_NE(mesh.Validate().find("whole triangles"), std::string::npos);
}

}  // namespace
}  // namespace engine
