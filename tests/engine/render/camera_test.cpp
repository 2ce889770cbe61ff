// Camera: screen rays, screen points, the matrices a renderer uses, and Camera::main().
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// Fixture with one camera placed off the origin and turned about all three axes, so that a
// mixed-up axis or a missing translation shows in the results. Tests that do not set a viewport
// rely on the default of 1080 x 1920, whose centre is (540, 960).
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& object = world.CreateObject("camera");
    object.transform().SetPosition(Vec3(1.0f, 6.0f, -8.0f));
    object.transform().SetRotation(math::Euler(Vec3(30.0f, 20.0f, 5.0f)));
    camera = &object.AddComponent<Camera>();
  }

  World world;
  // Points at the component SetUp adds to an object in the world above; it is not owned here.
  Camera* camera = nullptr;
};

// Removes the part of the offset that runs along the ray and measures what is left. For a ray from
// the origin along z, the point (3, 4, 10) leaves (3, 4, 0), a distance of 5. The direction must
// have unit length, and points behind the origin are measured against the extended line.
float DistanceFromRay(const Ray& ray, const Vec3& point) {
  const Vec3 offset = point - ray.origin;
  return glm::length(offset - ray.direction * glm::dot(offset, ray.direction));
}

TEST_F(CameraTest, CentreOfTheViewportLooksAlongTheForwardAxis) {
  EXPECT_EQ(camera->viewportSize(), Vec2(1080.0f, 1920.0f));
  const Ray ray = camera->ScreenPointToRay(Vec3(540.0f, 960.0f, 0.0f));
  const Vec3 forward = camera->transform().forward();
  EXPECT_NEAR(glm::dot(ray.direction, forward), 1.0f, 1e-6f);
  // Rays start on the near plane, not at the camera's position.
  EXPECT_NEAR(glm::distance(ray.origin, camera->transform().position() + forward * camera->nearClipPlane()), 0.0f,
              1e-5f);
}

TEST_F(CameraTest, ScreenPointsAndRaysRoundTrip) {
  camera->SetViewportSize(Vec2(800.0f, 600.0f));
  for (const Vec2 pixel : {Vec2(0.0f, 0.0f), Vec2(800.0f, 600.0f), Vec2(123.0f, 456.0f), Vec2(799.0f, 1.0f)}) {
    const Ray ray = camera->ScreenPointToRay(Vec3(pixel, 0.0f));
    // Hides the fixture's world inside this loop; here it is a point 17 units along the ray.
    const Vec3 world = ray.GetPoint(17.0f);
    const Vec3 screen = camera->WorldToScreenPoint(world);
    EXPECT_NEAR(screen.x, pixel.x, 1e-2f);
    EXPECT_NEAR(screen.y, pixel.y, 1e-2f);
    EXPECT_GT(screen.z, camera->nearClipPlane());
  }
  for (const Vec3 point : {Vec3(0.0f), Vec3(3.0f, 1.0f, 4.0f), Vec3(-2.0f, 8.0f, 0.5f)}) {
    const Vec3 screen = camera->WorldToScreenPoint(point);
    EXPECT_NEAR(DistanceFromRay(camera->ScreenPointToRay(screen), point), 0.0f, 1e-4f);
    // The z of a screen point is depth along the forward axis, not the length of the slanted line
    // to the point.
    EXPECT_NEAR(screen.z, glm::dot(point - camera->transform().position(), camera->transform().forward()), 1e-4f);
  }
}

// The camera is rolled, yet a step along its own right changes only x and a step along its own up
// only y. Screen y grows upwards.
TEST_F(CameraTest, ScreenAxesFollowTheCamerasRightAndUp) {
  const Vec3 ahead = camera->transform().position() + camera->transform().forward() * 5.0f;
  const Vec3 right = camera->WorldToScreenPoint(ahead + camera->transform().right());
  const Vec3 up = camera->WorldToScreenPoint(ahead + camera->transform().up());
  EXPECT_GT(right.x, 540.0f + 1.0f);
  EXPECT_NEAR(right.y, 960.0f, 1e-2f);
  EXPECT_GT(up.y, 960.0f + 1.0f);
  EXPECT_NEAR(up.x, 540.0f, 1e-2f);
}

TEST_F(CameraTest, MatricesProjectLikeWorldToScreenPoint) {
  camera->SetViewportSize(Vec2(640.0f, 480.0f));
  const Mat4 viewProjection = camera->projectionMatrix() * camera->viewMatrix();
  for (const Vec3 point : {Vec3(0.0f), Vec3(3.0f, 1.0f, 4.0f), Vec3(-2.0f, 8.0f, 0.5f)}) {
    const Vec4 clip = viewProjection * Vec4(point, 1.0f);
    const Vec3 ndc = Vec3(clip) / clip.w;
    const Vec3 screen = camera->WorldToScreenPoint(point);
    // Maps -1..1 to pixels with half the 640 x 480 viewport: 0 lands on 320, the middle column.
    EXPECT_NEAR((ndc.x + 1.0f) * 320.0f, screen.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1.0f) * 240.0f, screen.y, 1e-2f);
    EXPECT_NEAR(clip.w, screen.z, 1e-4f) << "GL's w is the depth in front of the camera";
  }
}

TEST_F(CameraTest, NarrowerScreensThanTheFitAspectKeepTheSidesInViewAndWiderOnesTheHeight) {
  camera->SetWidthFitAspect(9.0f / 16.0f);
  const Vec3 ahead = camera->transform().position() + camera->transform().forward() * 10.0f;
  // A point on the left edge of the 9:16 view, and one on its top edge.
  const Ray leftEdge = camera->ScreenPointToRay(Vec3(0.0f, 960.0f, 0.0f));
  // The default viewport is exactly 9:16, so these points are taken while the fit leaves the field
  // of view at 60. The distance only has to put them well in front of the camera.
  const Vec3 left = leftEdge.GetPoint(glm::distance(leftEdge.origin, ahead));
  const Ray topEdge = camera->ScreenPointToRay(Vec3(540.0f, 1920.0f, 0.0f));
  const Vec3 top = topEdge.GetPoint(glm::distance(topEdge.origin, ahead));
  EXPECT_FLOAT_EQ(camera->viewFieldOfView(), 60.0f);

  struct Screen {
    Vec2 size;
    bool keepsHeight;
  };
  // The fit aspect is 0.5625. The first two screens are narrower (0.45 and about 0.46), 720 x 1280
  // equals it and counts as keeping the height, and 800 x 600 is wider.
  for (const Screen screen : {Screen{{360.0f, 800.0f}, false}, Screen{{390.0f, 844.0f}, false},
                              Screen{{720.0f, 1280.0f}, true}, Screen{{800.0f, 600.0f}, true}}) {
    camera->SetViewportSize(screen.size);
    const Vec3 leftSeen = camera->WorldToScreenPoint(left);
    const Vec3 topSeen = camera->WorldToScreenPoint(top);
    if (screen.keepsHeight) {
      EXPECT_FLOAT_EQ(camera->viewFieldOfView(), 60.0f) << screen.size.x;
      EXPECT_NEAR(topSeen.y, screen.size.y, 0.5f) << screen.size.x;
    } else {
      // The vertical angle grows until the old width fits again: at aspect 0.45 the tangent of the
      // half angle rises by 0.5625 / 0.45 = 1.25, giving about 71.6 degrees. The old top edge
      // therefore moves inside the screen.
      EXPECT_GT(camera->viewFieldOfView(), 60.0f) << screen.size.x;
      EXPECT_NEAR(leftSeen.x, 0.0f, 0.5f) << screen.size.x;
      EXPECT_LT(topSeen.y, screen.size.y) << screen.size.x;
    }
    // Rays, points and the renderer's matrices still agree.
    const Vec4 clip = camera->projectionMatrix() * camera->viewMatrix() * Vec4(left, 1.0f);
    EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f * screen.size.x, leftSeen.x, 1e-2f) << screen.size.x;
    EXPECT_NEAR(DistanceFromRay(camera->ScreenPointToRay(topSeen), top), 0.0f, 1e-4f) << screen.size.x;
  }
}

TEST_F(CameraTest, MainIsTheFirstActiveCameraOfTheCurrentWorld) {
  EXPECT_EQ(Camera::main(), camera);
  Camera& second = world.CreateObject("second").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), camera);
  // The choice follows the present state on each call: an inactive object or a disabled component
  // is passed over, and the first camera takes its place back once it is active again.
  camera->sceneObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &second);
  second.SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  camera->sceneObject().SetActive(true);
  EXPECT_EQ(Camera::main(), camera);
  {
    // Constructing a World makes it the current one, and its end at the closing brace hands that
    // role back, which the last check depends on.
    World other;
    EXPECT_EQ(Camera::main(), nullptr) << "cameras of another world do not count";
  }
  EXPECT_EQ(Camera::main(), camera);
}

// Each setter refuses its input whole: near 5 and height 100 would do by themselves but are
// dropped with their bad partners. At 180 degrees the tangent of the half angle has no finite
// value, and a zero width leaves no usable aspect.
TEST_F(CameraTest, BadSettingsAreRefusedAndTheOldOnesKept) {
  camera->SetFieldOfView(180.0f);
  camera->SetClipPlanes(5.0f, 1.0f);
  camera->SetViewportSize(Vec2(0.0f, 100.0f));
  camera->SetWidthFitAspect(-1.0f);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
  EXPECT_FLOAT_EQ(camera->widthFitAspect(), 0.0f);
  EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.3f);
  EXPECT_FLOAT_EQ(camera->farClipPlane(), 1000.0f);
  EXPECT_EQ(camera->viewportSize(), Vec2(1080.0f, 1920.0f));
}

}  // namespace
}  // namespace engine
