// The small companions: the governed collider, and the objects shown and hidden with their owner.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "game/items/collider_controller.h"
#include "game/items/disabler.h"
#include "game/items/enabler.h"

namespace game {
namespace {

TEST(ColliderController, EnablingSwitchesTheColliderOnAndASwitchToTheSameStateChangesNothing) {
  engine::World world;
  engine::SceneObject& item = world.CreateObject("Item");
  auto& collider = item.AddComponent<engine::BoxCollider>();
  auto& controller = item.AddComponent<ColliderController>();
  controller.collider = &collider;
  controller.EnableCollider(false);
  EXPECT_FALSE(collider.enabled());
  controller.EnableCollider(false);
  EXPECT_FALSE(collider.enabled());
  item.SetActive(false);
  item.SetActive(true);
  EXPECT_TRUE(collider.enabled());
  controller.EnableCollider(true);
  EXPECT_TRUE(collider.enabled());
}

TEST(DisablerAndEnabler, ListedObjectsFollowTheirOwnerOffAndOn) {
  engine::World world;
  engine::SceneObject& owner = world.CreateObject("Owner");
  engine::SceneObject& shadow = world.CreateObject("Shadow");
  engine::SceneObject& label = world.CreateObject("Label");
  label.SetActive(false);
  owner.AddComponent<Disabler>().sceneObjects = {&shadow};
  owner.AddComponent<Enabler>().sceneObjects = {&label};
  EXPECT_FALSE(label.activeSelf());  // the Enabler was added to an active object after the label was off

  owner.SetActive(false);
  EXPECT_FALSE(shadow.activeSelf());
  owner.SetActive(true);
  EXPECT_TRUE(label.activeSelf());
  EXPECT_FALSE(shadow.activeSelf());
}

}  // namespace
}  // namespace game
