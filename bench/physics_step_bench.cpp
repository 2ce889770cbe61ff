// Cost of one physics step with 10, 100 and 500 small dynamic bodies in a box: asleep, awake, settling.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/app/headless_runtime.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace {

using namespace engine;

// A walled box with `count` small items (balls and cubes by turns) dropped in two staggered
// layers, so that they land in a heap one or two deep rather than in towers that topple.
struct BoxOfItems {
  explicit BoxOfItems(int count) {
    world.AddSystem<PhysicsSystem>();
    const int perRow = static_cast<int>(std::ceil(std::sqrt(count / 2.0)));
    const float spacing = 0.3f;
    const float inner = perRow * spacing + 0.2f;
    Wall(Vec3(0.0f, -0.5f, 0.0f), Vec3(inner + 1.0f, 1.0f, inner + 1.0f));
    for (const float side : {-1.0f, 1.0f}) {
      Wall(Vec3(side * (inner / 2 + 0.5f), 2.0f, 0.0f), Vec3(1.0f, 4.0f, inner + 2.0f));
      Wall(Vec3(0.0f, 2.0f, side * (inner / 2 + 0.5f)), Vec3(inner + 2.0f, 4.0f, 1.0f));
    }
    for (int i = 0; i < count; ++i) {
      const int layer = i / (perRow * perRow);
      const int row = (i / perRow) % perRow;
      const int column = i % perRow;
      SceneObject& item = world.CreateObject("item");
      const float stagger = static_cast<float>(layer % 2) * spacing / 2;
      item.transform().SetPosition(Vec3((column - (perRow - 1) / 2.0f) * spacing + stagger, 0.2f + layer * spacing,
                                        (row - (perRow - 1) / 2.0f) * spacing + stagger));
      if (i % 2 == 0) {
        item.AddComponent<SphereCollider>(0.1f);
      } else {
        item.AddComponent<BoxCollider>(Vec3(0.18f));
      }
      bodies.push_back(&item.AddComponent<RigidBody>());
    }
  }

  void Wall(const Vec3& position, const Vec3& size) {
    SceneObject& wall = world.CreateObject("wall");
    wall.transform().SetPosition(position);
    wall.AddComponent<BoxCollider>(size);
  }

  double SleepingShare() const {
    int sleeping = 0;
    for (const RigidBody* body : bodies) sleeping += body->IsSleeping() ? 1 : 0;
    return static_cast<double>(sleeping) / static_cast<double>(bodies.size());
  }

  World world;
  HeadlessRuntime runtime{world};
  std::vector<RigidBody*> bodies;
};

constexpr double kSettleSeconds = 12.0;

// The heap at rest, where Bullet has put every body to sleep: the cost of a full, quiet basket.
void PhysicsStepResting(benchmark::State& state) {
  BoxOfItems box(static_cast<int>(state.range(0)));
  box.runtime.RunFor(kSettleSeconds);
  for (auto _ : state) box.runtime.Step();
  state.counters["sleeping"] = box.SleepingShare();
}

// The same heap with every body kept awake, as when a new throw disturbs it.
void PhysicsStepRestingAwake(benchmark::State& state) {
  BoxOfItems box(static_cast<int>(state.range(0)));
  box.runtime.RunFor(kSettleSeconds);
  for (auto _ : state) {
    for (RigidBody* body : box.bodies) body->WakeUp();
    box.runtime.Step();
  }
  state.counters["sleeping"] = box.SleepingShare();
}

// The first two seconds after the drop: every body awake, falling and piling up.
void PhysicsStepSettling(benchmark::State& state) {
  std::unique_ptr<BoxOfItems> box;
  int stepsLeft = 0;
  for (auto _ : state) {
    if (stepsLeft == 0) {
      state.PauseTiming();
      box.reset();
      box = std::make_unique<BoxOfItems>(static_cast<int>(state.range(0)));
      stepsLeft = 100;
      state.ResumeTiming();
    }
    box->runtime.Step();
    --stepsLeft;
  }
}

BENCHMARK(PhysicsStepResting)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepRestingAwake)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepSettling)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
