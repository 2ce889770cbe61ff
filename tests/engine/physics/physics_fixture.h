// A world with physics on the headless runtime, and builders for the bodies the tests use.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/headless_runtime.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace engine::testing {

class PhysicsTest : public ::testing::Test {
 protected:
  SceneObject& StaticBox(const std::string& name, const Vec3& position, const Vec3& size) {
    SceneObject& object = world.CreateObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<BoxCollider>(size);
    return object;
  }

  // A dynamic ball, optionally without gravity so that only what a test does moves it.
  RigidBody& Ball(const std::string& name, const Vec3& position, float radius = 0.5f, bool gravity = true) {
    SceneObject& object = world.CreateObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<SphereCollider>(radius);
    auto& body = object.AddComponent<RigidBody>();
    body.SetUseGravity(gravity);
    return body;
  }

  World world;
  HeadlessRuntime runtime{world};
  PhysicsSystem& physics = world.AddSystem<PhysicsSystem>();
};

// Writes "receiver<-other" for every trigger enter its object receives.
class TriggerRecorder : public Component {
 public:
  explicit TriggerRecorder(std::vector<std::string>& journal) : journal_(journal) {}
  void OnTriggerEnter(Collider& other) override {
    journal_.push_back(sceneObject().name() + "<-" + other.sceneObject().name());
  }

 private:
  std::vector<std::string>& journal_;
};

}  // namespace engine::testing
