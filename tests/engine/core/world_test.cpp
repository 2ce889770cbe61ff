// Tests of World's list of root objects as the tree changes between look-ups.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/app/headless_runtime.h"
#include "engine/core/world.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// Changes the object tree step by step and compares the whole root list, order included, after
// each change. Most look-ups follow the change with no step between, so the list has to be current
// at once.
TEST(World, RootObjectsFollowCreationReparentingAndDestructionInCreationOrder) {
  World world;
  HeadlessRuntime runtime(world);
  SceneObject& a = world.CreateObject("a");
  SceneObject& b = world.CreateObject("b");
  SceneObject& c = world.CreateObject("c", &a);
  EXPECT_THAT(world.RootObjects(), ElementsAre(&a, &b));

  c.SetParent(nullptr);
  EXPECT_THAT(world.RootObjects(), ElementsAre(&a, &b, &c));
  // b leaves the roots by gaining a parent, though it is neither destroyed nor inactive.
  b.SetParent(&c);
  EXPECT_THAT(world.RootObjects(), ElementsAre(&a, &c));

  world.Destroy(a);
  EXPECT_THAT(world.RootObjects(), ElementsAre(&c)) << "marked objects leave the list at once";
  runtime.Step();
  SceneObject& d = world.CreateObject("d");
  EXPECT_THAT(world.RootObjects(), ElementsAre(&c, &d));
}

}  // namespace
}  // namespace engine
