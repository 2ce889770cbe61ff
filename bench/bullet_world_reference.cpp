// The physics reference: a Bullet-only world with the pen and items of physics_step_bench, stepped
// at 0.02 s with no engine around it. The engine's physics step is measured against it.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kStepSeconds = 0.02f;

// The pen of physics_step_bench: a floor and four walls around `count` small balls and cubes by
// turns, dropped in two staggered layers; Bullet's settings match the engine's (BulletScene).
class BulletPen {
 public:
  explicit BulletPen(int count)
      : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // With this off, a step refreshes the bounding boxes of active bodies only, so sleeping items
    // cost less.
    world_.setForceUpdateAllAabbs(false);
    // A layer holds at least half the items, so two are enough: 100 items give 8 per row, 64 in
    // the first layer and 36 in the second, with 2.6 between the walls.
    const int perRow = static_cast<int>(std::ceil(std::sqrt(count / 2.0)));
    const float spacing = 0.3f;
    const float inner = perRow * spacing + 0.2f;
    Add(Box(btVector3(inner + 1.0f, 1.0f, inner + 1.0f)), btVector3(0.0f, -0.5f, 0.0f), 0.0f);
    for (const float side : {-1.0f, 1.0f}) {
      // The extra 0.5 is half the wall's thickness, which puts its inner face at inner / 2: for
      // 100 items the centre is at 1.8 and the face at 1.3.
      Add(Box(btVector3(1.0f, 4.0f, inner + 2.0f)), btVector3(side * (inner / 2 + 0.5f), 2.0f, 0.0f), 0.0f);
      Add(Box(btVector3(inner + 2.0f, 4.0f, 1.0f)), btVector3(0.0f, 2.0f, side * (inner / 2 + 0.5f)), 0.0f);
    }
    for (int i = 0; i < count; ++i) {
      const int layer = i / (perRow * perRow);
      const int row = (i / perRow) % perRow;
      const int column = i % perRow;
      const float stagger = static_cast<float>(layer % 2) * spacing / 2;
      const btVector3 position((column - (perRow - 1) / 2.0f) * spacing + stagger, 0.2f + layer * spacing,
                               (row - (perRow - 1) / 2.0f) * spacing + stagger);
      btCollisionShape* shape = i % 2 == 0 ? Sphere(0.1f) : Box(btVector3(0.18f, 0.18f, 0.18f));
      items_.push_back(Add(shape, position, 1.0f));
    }
  }

  ~BulletPen() {
    // Members are destroyed in reverse order, bodies before the world, so the world must let go of
    // them first.
    for (auto& body : bodies_) world_.removeRigidBody(body.get());
  }

  // The substep is as long as the step, so each call simulates exactly one substep.
  void Step() { world_.stepSimulation(kStepSeconds, 1, kStepSeconds); }
  void WakeAll() {
    // Forced activation also restarts the timer by which Bullet judges a body quiet, so a call
    // before each step keeps the heap awake.
    for (btRigidBody* item : items_) item->activate(true);
  }
  double SleepingShare() const {
    int sleeping = 0;
    for (const btRigidBody* item : items_) sleeping += item->isActive() ? 0 : 1;
    return static_cast<double>(sleeping) / static_cast<double>(items_.size());
  }

 private:
  // `size` is the full size, as the engine's BoxCollider takes it; the margin keeps the outer size.
  btCollisionShape* Box(const btVector3& size) {
    auto box = std::make_unique<btBoxShape>(size / 2);
    const btVector3 half = size / 2;
    // A fifth of the smallest half size, within limits: the 0.18 cube gets 0.018, while the
    // floor's 0.1 is cut to 0.04.
    box->setMargin(std::clamp(0.2f * std::min({half.x(), half.y(), half.z()}), 0.001f, 0.04f));
    shapes_.push_back(std::move(box));
    return shapes_.back().get();
  }
  btCollisionShape* Sphere(float radius) {
    shapes_.push_back(std::make_unique<btSphereShape>(radius));
    return shapes_.back().get();
  }
  btRigidBody* Add(btCollisionShape* shape, const btVector3& position, float mass) {
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    // Mass 0 makes a body static in Bullet, so it needs neither inertia nor damping.
    if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(position);
    bodies_.push_back(std::make_unique<btRigidBody>(info));
    btRigidBody* body = bodies_.back().get();
    // Bullet scales spin by (1 - damping) to the power of the time step, so this value gives a
    // decay of exp(-0.05 t).
    if (mass > 0.0f) body->setDamping(0.0f, 1.0f - std::exp(-0.05f));
    world_.addRigidBody(body);
    return body;
  }

  // The world points to the four members above it, and bodies point to their shapes: keep this
  // order, so that users are destroyed before what they use.
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
  std::vector<btRigidBody*> items_;
};

constexpr int kSettleSteps = 600;  // 12 s, as in physics_step_bench

void BulletStepResting(benchmark::State& state) {
  BulletPen pen(static_cast<int>(state.range(0)));
  // Settling runs before the timed loop, which keeps the fall and pile-up out of the figure.
  for (int i = 0; i < kSettleSteps; ++i) pen.Step();
  for (auto _ : state) pen.Step();
  state.counters["sleeping"] = pen.SleepingShare();
}

void BulletStepRestingAwake(benchmark::State& state) {
  BulletPen pen(static_cast<int>(state.range(0)));
  for (int i = 0; i < kSettleSteps; ++i) pen.Step();
  for (auto _ : state) {
    pen.WakeAll();
    pen.Step();
  }
  state.counters["sleeping"] = pen.SleepingShare();
}

BENCHMARK(BulletStepResting)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BulletStepRestingAwake)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
