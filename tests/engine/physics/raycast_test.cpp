// Rays: the nearest collider on the allowed layers, never a disabled or inactive one.
#include <gtest/gtest.h>

#include <functional>

#include "physics_fixture.h"

namespace engine {
namespace {

using testing::PhysicsTest;

// Casts rays along +z at two unit boxes, one behind the other, and checks which one is reported as
// collider state, layers, trigger handling and transforms change. Most tests go through one helper
// that turns the hit into an object name, so a hidden or filtered near box shows up as the far
// box's name. Physics is seldom stepped: the queries must see changes made since the last step, or
// before any step at all.
class Raycasts : public PhysicsTest {
 protected:
  void SetUp() override {
    near = &StaticBox("near", Vec3(0.0f, 0.0f, 5.0f), Vec3(1.0f));
    far = &StaticBox("far", Vec3(0.0f, 0.0f, 10.0f), Vec3(1.0f));
    // The near box stays on layer 0, so a mask can tell the two apart.
    far->SetLayer(3);
  }

  std::string FirstHit(float maxDistance = std::numeric_limits<float>::infinity(), LayerMask mask = kAllLayers,
                       QueryTriggers triggers = QueryTriggers::Hit) {
    // The direction has length 2, yet distances are in world units: a limit of 5.4 misses the face
    // 5.5 away, which it would not do if it counted lengths of the direction.
    const auto hit = physics.Raycast(Vec3(0.0f, 0.0f, -1.0f), Vec3(0.0f, 0.0f, 2.0f), maxDistance, mask, triggers);
    return hit ? hit->sceneObject->name() : "nothing";
  }

  SceneObject* near = nullptr;
  SceneObject* far = nullptr;
};

TEST_F(Raycasts, NearestColliderIsHitWithPointNormalAndDistance) {
  const auto hit = physics.Raycast(Vec3(0.2f, 0.1f, -1.0f), Vec3(0.0f, 0.0f, 1.0f));
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->sceneObject, near);
  EXPECT_EQ(hit->collider, near->GetComponent<BoxCollider>());
  // The box is centred at z = 5 with half size 0.5, so its face is at 4.5, which is 5.5 from the
  // start at -1.
  EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 0.2f, 1e-4f);
  EXPECT_NEAR(hit->point.y, 0.1f, 1e-4f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
}

TEST_F(Raycasts, HiddenCollidersAreSkippedForTheNextOne) {
  struct Case {
    const char* how;
    std::function<void(SceneObject&)> hide;
  };
  const Case cases[] = {
      {"disabled collider", [](SceneObject& o) { o.GetComponent<BoxCollider>()->SetEnabled(false); }},
      {"inactive object", [](SceneObject& o) { o.SetActive(false); }},
      {"inactive parent",
       [this](SceneObject& o) {
         // The new parent sits at the origin, so the blocker stays in the ray's way and just the
         // inactive parent can hide it.
         o.SetParent(&world.CreateObject("off"));
         o.parent()->SetActive(false);
       }},
  };
  for (const Case& c : cases) {
    SceneObject& blocker = StaticBox("blocker", Vec3(0.0f, 0.0f, 2.0f), Vec3(1.0f));
    ASSERT_EQ(FirstHit(), "blocker");
    c.hide(blocker);
    EXPECT_EQ(FirstHit(), "near") << c.how;
    world.Destroy(blocker);
    // Lets the destruction go through before the next case puts its own blocker in the same place.
    runtime.Step();
  }
}

TEST_F(Raycasts, LayerMaskAndLengthLimitWhatCounts) {
  EXPECT_EQ(FirstHit(std::numeric_limits<float>::infinity(), ~LayerBit(0)), "far");
  EXPECT_EQ(FirstHit(std::numeric_limits<float>::infinity(), LayerBit(5)), "nothing");
  EXPECT_EQ(FirstHit(5.4f), "nothing") << "the near box starts 5.5 along";
  EXPECT_EQ(FirstHit(5.6f), "near");
  // Both boxes are now on layer 3, so the nearer one wins again.
  near->SetLayer(3);
  EXPECT_EQ(FirstHit(std::numeric_limits<float>::infinity(), LayerBit(3)), "near") << "the layer is read per ray";
}

TEST_F(Raycasts, TriggersAreHitUnlessTheQueryIgnoresThem) {
  StaticBox("zone", Vec3(0.0f, 0.0f, 2.0f), Vec3(1.0f)).GetComponent<BoxCollider>()->SetIsTrigger(true);
  EXPECT_EQ(FirstHit(), "zone");
  EXPECT_EQ(FirstHit(std::numeric_limits<float>::infinity(), kAllLayers, QueryTriggers::Ignore), "near");
}

TEST_F(Raycasts, RaySeesTransformsMovedByCodeSinceTheLastStep) {
  // Physics first takes in the old pose; the ray below must then notice the move without another
  // step.
  runtime.Step();
  near->transform().SetPosition(Vec3(0.0f, 5.0f, 5.0f));
  EXPECT_EQ(FirstHit(), "far");
}

TEST_F(Raycasts, HitOnABodyNamesTheColliderOfTheCompoundThatWasHit) {
  SceneObject& item = world.CreateObject("item");
  item.transform().SetPosition(Vec3(3.0f, 0.0f, 0.0f));
  auto& head = item.AddComponent<SphereCollider>(0.3f);
  // The sphere's front is at z = -0.3, 4.7 from the ray's start, and the box's at -0.5, 4.5 away.
  // The box reaches up to y = 0.25, so the ray at y = 1 can meet the head alone.
  head.SetCenter(Vec3(0.0f, 1.0f, 0.0f));
  auto& foot = item.AddComponent<BoxCollider>(Vec3(1.0f, 0.5f, 1.0f));
  item.AddComponent<RigidBody>().SetIsKinematic(true);

  const auto atHead = physics.Raycast(Vec3(3.0f, 1.0f, -5.0f), Vec3(0, 0, 1));
  const auto atFoot = physics.Raycast(Vec3(3.0f, 0.0f, -5.0f), Vec3(0, 0, 1));
  ASSERT_TRUE(atHead && atFoot);
  EXPECT_EQ(atHead->collider, &head);
  EXPECT_NEAR(atHead->distance, 4.7f, 1e-3f);
  EXPECT_EQ(atFoot->collider, &foot);
  EXPECT_NEAR(atFoot->distance, 4.5f, 1e-3f);

  head.SetEnabled(false);
  EXPECT_FALSE(physics.Raycast(Vec3(3.0f, 1.0f, -5.0f), Vec3(0, 0, 1)).has_value());
}

TEST_F(Raycasts, RayThatCannotReachAnythingMissesEvenWithNoLimit) {
  EXPECT_FALSE(physics.Raycast(Vec3(0.0f, 0.0f, -1.0f), Vec3(0.0f, 0.0f, -1.0f)).has_value());
  EXPECT_FALSE(physics.Raycast(Vec3(0.0f), Vec3(0.0f)).has_value()) << "a ray needs a direction";
  EXPECT_EQ(physics.Raycast(Vec3(0.0f, 0.0f, -1000.0f), Vec3(0, 0, 1))->sceneObject, near);
  // The ray starts inside the near box, which is passed over.
  EXPECT_EQ(physics.Raycast(Vec3(0.0f, 0.2f, 5.0f), Vec3(0, 0, 1))->sceneObject, far) << "out of the box it starts in";
}

}  // namespace
}  // namespace engine
