// Authored references checked when a component wakes, and templates that must make a component.
#include <gtest/gtest.h>

#include "engine/app/headless_runtime.h"
#include "engine/core/instantiate_with.h"
#include "engine/core/log.h"
#include "engine/core/reference_check.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Checks the warnings for references left unset in a template, and the creation of objects from
// templates that must carry a given component. The Lamp names its two fields to the check that
// runs when it wakes, and counts its wake-ups to show that a missing reference does not stop it.
// The fixture builds lamps with or without a bulb and captures the log, which the tests compare
// line by line.
class Lamp : public Component {
 public:
  void RequireReferences(ReferenceCheck& check) const override {
    check.Require("bulb", bulb);
    check.Require("switchTemplate", switchTemplate);
  }
  void Awake() override { ++awoken; }

  Ref<SceneObject> bulb;
  ObjectTemplate switchTemplate;
  int awoken = 0;
};

struct ReferenceFixture : ::testing::Test {
  World world;
  HeadlessRuntime runtime{world};
  LogCapture log;

  Lamp& MakeLamp(const char* name, bool withBulb) {
    SceneObject& bulb = world.CreateObject("bulb");
    // The template body fills the fields before the Lamp wakes, so the check sees their final
    // values. The switch template is set in both cases, which leaves the bulb as the one reference
    // that can be missing.
    return *world
                .Instantiate([&](SceneObject& root) {
                  root.SetName(name);
                  Lamp& lamp = root.AddComponent<Lamp>();
                  if (withBulb) lamp.bulb = bulb;
                  lamp.switchTemplate = [](SceneObject&) {};
                })
                .GetComponent<Lamp>();
  }
};

TEST_F(ReferenceFixture, AMissingReferenceGivesOneWarningNamingObjectComponentAndField) {
  Lamp& lamp = MakeLamp("Porch", false);
  runtime.Steps(5);
  // Switching the object off and on must neither wake the Lamp again nor repeat the warning.
  lamp.sceneObject().SetActive(false);
  lamp.sceneObject().SetActive(true);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0],
            "'Porch': Lamp.bulb is not set, so the Lamp skips what needs it; set it in the object's template");
  EXPECT_EQ(lamp.awoken, 1) << "the component still wakes";
}

TEST_F(ReferenceFixture, CopiesOfOneObjectWarnOnceAndOthersWarnForThemselves) {
  // Three copies named "Porch" share one warning, "Hall" adds the second, and "Kitchen" has its
  // bulb and adds none.
  for (int i = 0; i < 3; ++i) MakeLamp("Porch", false);
  MakeLamp("Hall", false);
  MakeLamp("Kitchen", true);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_NE(log.Lines()[1].find("'Hall': Lamp.bulb"), std::string::npos);
}

TEST_F(ReferenceFixture, ATemplateMakesItsRootComponentOrNoneWithOneWarning) {
  const ObjectTemplate lampTemplate = [](SceneObject& root) { root.AddComponent<Lamp>(); };
  const ObjectTemplate bare = [](SceneObject& root) { root.SetName("bare"); };
  EXPECT_NE(InstantiateWith<Lamp>(world, lampTemplate, "the lamp shop"), nullptr);
  const int objects = world.ObjectCount();
  // The Lamp made above has neither reference set and may have logged about it, so the comparison
  // below starts after those lines.
  const std::size_t linesBefore = log.Lines().size();
  // The second round repeats both failures to show that each is reported once.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(InstantiateWith<Lamp>(world, bare, "Shop.lampTemplate"), nullptr);
    EXPECT_EQ(InstantiateWith<Lamp>(world, ObjectTemplate{}, "Shop.spareTemplate"), nullptr);
  }
  // Destruction waits for the end of a frame, so the objects can be counted only after a step.
  runtime.Step();
  EXPECT_EQ(world.ObjectCount(), objects) << "the root without a Lamp is destroyed again";
  const std::vector<std::string> said(log.Lines().begin() + static_cast<long>(linesBefore), log.Lines().end());
  EXPECT_EQ(said, (std::vector<std::string>{
                      "the object template of Shop.lampTemplate has no Lamp on its root, so nothing is made of it; "
                      "add Lamp to the template",
                      "Shop.spareTemplate has no object template, so nothing is made; author one with Lamp on its "
                      "root"}));
}

}  // namespace
}  // namespace engine
