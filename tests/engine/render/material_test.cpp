// Materials: named properties mapped to the fixed fields, per-shader properties, and the
// renderer's own copy that leaves the shared material alone.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_meshes.h"

namespace engine {
namespace {

// Values go in by name and come out through the typed getter, then the other way round, so both
// routes must share one storage.
TEST(Material, NamedPropertiesReachTheFixedFields) {
  Material material("lit");
  material.SetColor("_EmissionColor", Color(0.7f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(material.emissionColor(), Color(0.7f, 0.0f, 0.0f, 1.0f));
  // The first three components are the plane's normal and the fourth its distance. Setting the
  // vector also switches the plane on, which is the true in the expected value, and reading it
  // back packs the same four numbers.
  material.SetVector("_cutting_plane_norm", Vec4(-0.3f, 0.99f, -1.2f, -2.0f));
  EXPECT_EQ(material.cuttingPlane(), (CuttingPlane{Vec3(-0.3f, 0.99f, -1.2f), -2.0f, true}));
  EXPECT_EQ(material.GetVector("_cutting_plane_norm"), Vec4(-0.3f, 0.99f, -1.2f, -2.0f));
  material.SetColor(Color(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(material.GetColor("_Color"), Color(0.1f, 0.2f, 0.3f, 1.0f));
  material.SetEmissionColor(Color::Black());
  EXPECT_EQ(material.GetColor("_EmissionColor"), Color::Black());
}

TEST(Material, HasPropertyFollowsTheShaderAndTheNamesSet) {
  const Material lit("lit");
  const Material particle("particle");
  // These names count as present on a fresh lit material, before anything has been set.
  for (const char* name : {"_Color", "_MainTex", "_EmissionColor", "_cutting_plane_norm"}) {
    EXPECT_TRUE(lit.HasProperty(name)) << name;
  }
  EXPECT_TRUE(particle.HasProperty("_Color"));
  EXPECT_FALSE(particle.HasProperty("_EmissionColor"));
  EXPECT_FALSE(particle.HasProperty("_cutting_plane_norm"));

  Material custom("unlit");
  // For a shader that does not know the name, the property exists only once it is set. Reading it
  // earlier gives zeros instead of failing.
  EXPECT_FALSE(custom.HasProperty("_Glow"));
  EXPECT_EQ(custom.GetVector("_Glow"), Vec4(0.0f));
  custom.SetVector("_Glow", Vec4(1, 2, 3, 4));
  custom.SetFloat("_Strength", 0.5f);
  EXPECT_TRUE(custom.HasProperty("_Glow"));
  // Vectors and colours are one kind of value, so what was set as a vector can be read as a
  // colour. A float is another kind and replaces it, as the lines below show.
  EXPECT_EQ(custom.GetColor("_Glow"), Color(1, 2, 3, 4));
  EXPECT_EQ(custom.GetFloat("_Strength"), 0.5f);
  custom.SetFloat("_Glow", 2.0f);  // a name holds one kind of value at a time
  EXPECT_EQ(custom.GetVector("_Glow"), Vec4(0.0f));
  EXPECT_EQ(custom.GetFloat("_Glow"), 2.0f);
}

TEST(Material, WrongKindsAndUnknownShadersAreRefusedOrFlaggedWithAWarning) {
  LogCapture log;
  // The warnings are expected here, so they are kept off the console; the capture still receives
  // them. The console is switched back on before the checks, so a failing one cannot leave it off
  // for later tests.
  Log::SetConsoleEnabled(false);
  Material material("lit");
  material.SetFloat("_EmissionColor", 3.0f);
  material.SetVector("_MainTex", Vec4(1.0f));
  Material odd("glossy");
  material.SetPattern(SurfacePattern::Brick, -2.0f);
  Log::SetConsoleEnabled(true);
  // A value of the wrong kind is dropped and the field keeps its default. The unknown shader name
  // and the pattern are kept, and only the repeat count of -2 is replaced, by 1.
  EXPECT_EQ(material.emissionColor(), Color::Black());
  EXPECT_EQ(material.GetFloat("_EmissionColor"), 0.0f);
  EXPECT_EQ(odd.shader(), "glossy");
  EXPECT_EQ(material.pattern(), SurfacePattern::Brick);
  EXPECT_EQ(material.patternRepeatsPerUnit(), 1.0f);
  // Four calls were at fault: a float for a colour, a vector for a texture, an unknown shader and
  // a negative repeat count.
  EXPECT_EQ(log.Lines().size(), 4u);
}

// Two renderers share one material, so a test can change something through the first and see
// whether the second notices. The members are declared below the constructor but are initialised
// before its body runs.
class RendererMaterial : public ::testing::Test {
 protected:
  RendererMaterial() {
    shared->SetColor(Color(0.2f, 0.4f, 0.6f, 1.0f));
    shared->SetMainTexture(texture);
    // Looping over the addresses of the two pointers lets one body fill both members.
    for (MeshRenderer** renderer : {&first, &second}) {
      *renderer = &world.CreateObject("item").AddComponent<MeshRenderer>();
      (*renderer)->SetMesh(PrimitiveMeshes::Box());
      (*renderer)->SetSharedMaterial(shared);
    }
  }

  World world;
  std::shared_ptr<Texture2D> texture = std::make_shared<Texture2D>(2, 2);
  std::shared_ptr<Material> shared = std::make_shared<Material>("lit");
  MeshRenderer* first = nullptr;
  MeshRenderer* second = nullptr;
};

TEST_F(RendererMaterial, OwnCopyChangesNeitherTheSharedMaterialNorOtherRenderers) {
  EXPECT_EQ(first->drawnMaterial(), shared.get());
  // The first call to material() makes the renderer's copy and switches drawing to it. That is why
  // drawnMaterial gives the shared one before this line and the copy after it.
  Material& own = first->material();
  EXPECT_EQ(own.color(), shared->color());  // copied from the shared one
  EXPECT_EQ(own.mainTexture(), texture);
  own.SetColor("_EmissionColor", Color(1.0f, 0.0f, 0.0f, 1.0f));
  own.SetColor(Color::Black());

  // Addresses are compared, since a second copy with equal values would pass a comparison by value
  // and lose later edits.
  EXPECT_EQ(&first->material(), &own);  // one copy per renderer
  EXPECT_EQ(first->drawnMaterial(), &own);
  EXPECT_EQ(first->sharedMaterial(), shared);
  EXPECT_EQ(shared->emissionColor(), Color::Black());
  EXPECT_EQ(shared->color(), Color(0.2f, 0.4f, 0.6f, 1.0f));
  EXPECT_EQ(second->drawnMaterial(), shared.get());
  EXPECT_FALSE(second->HasOwnMaterial());
}

TEST_F(RendererMaterial, ChangesToTheSharedMaterialReachEveryRendererWithoutACopy) {
  // Called only for its side effect: the first renderer takes its copy while the shared colour is
  // still the old one, so the change below reaches only the second.
  first->material();
  shared->SetColor(Color(1.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_EQ(second->drawnMaterial()->color(), Color(1.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_EQ(first->drawnMaterial()->color(), Color(0.2f, 0.4f, 0.6f, 1.0f));

  auto replacement = std::make_shared<Material>("unlit");
  // Giving a renderer a new shared material drops its own copy; otherwise the copy would go on
  // hiding the replacement.
  first->SetSharedMaterial(replacement);
  EXPECT_FALSE(first->HasOwnMaterial());
  EXPECT_EQ(first->drawnMaterial(), replacement.get());
}

TEST_F(RendererMaterial, RendererWithoutASharedMaterialGetsADefaultCopy) {
  MeshRenderer& bare = world.CreateObject("bare").AddComponent<MeshRenderer>();
  EXPECT_EQ(bare.drawnMaterial(), nullptr);
  // With nothing to copy from, the renderer starts from a lit material, and the shared slot stays
  // empty.
  EXPECT_EQ(bare.material().shader(), "lit");
  EXPECT_EQ(bare.sharedMaterial(), nullptr);
}

TEST_F(RendererMaterial, BoundsFollowTheWorldTransformAndVisibilityTheActiveFlags) {
  SceneObject& object = first->sceneObject();
  object.transform().SetPosition(Vec3(10.0f, 0.0f, 0.0f));
  object.transform().SetLocalScale(Vec3(2.0f, 1.0f, 1.0f));
  // The box is one unit wide and scaled to 2 along x. A quarter turn about y lays that side along
  // z, so the world box measures 1 in x and 2 in z.
  object.transform().SetRotation(math::Euler(Vec3(0.0f, 90.0f, 0.0f)));
  const Bounds bounds = first->bounds();
  EXPECT_NEAR(bounds.center().x, 10.0f, 1e-5f);
  EXPECT_NEAR(bounds.size().x, 1.0f, 1e-5f);  // the scaled x axis now lies along z
  EXPECT_NEAR(bounds.size().z, 2.0f, 1e-5f);

  EXPECT_TRUE(first->IsVisible());
  object.SetActive(false);
  EXPECT_FALSE(first->IsVisible());
  // The object is made active again first, so the next check depends on the renderer's own flag
  // alone.
  object.SetActive(true);
  first->SetEnabled(false);
  EXPECT_FALSE(first->IsVisible());
  EXPECT_TRUE(world.CreateObject("no mesh").AddComponent<MeshRenderer>().bounds().IsEmpty());
}

}  // namespace
}  // namespace engine
