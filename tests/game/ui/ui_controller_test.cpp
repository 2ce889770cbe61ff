// The UI controller's registration and the widgets each stage view shows and hides.
#include "game/ui/ui_controller.h"

#include <gmock/gmock.h>

#include "ui_fixture.h"

namespace game::testing {
namespace {

using States = std::map<std::string, std::string>;

// Runs the UI controller through the stages of a level and compares the on/off flags of the
// widgets directly under the interface's root. BuildUi creates the controller, which registers
// itself in the shared object references, and the stage methods are then called in playing order.
// The other tests cover the two melting buttons and the path from a basket change to the bars. The
// fixture does not start the level, so a test that needs that state calls StartLevel itself.
class UiControllerTest : public UiWorld {};

TEST_F(UiControllerTest, RegistersEachTimeItIsEnabledAndTheLastEnabledWins) {
  UiController& first = BuildUi();
  EXPECT_EQ(allTime.UiController.Get(), &first);
  engine::SceneObject& other = world.CreateObject("Other");
  // The object is off while the component is added, so that its reference to the shared registry
  // is in place before switching it on triggers the registration.
  other.SetActive(false);
  auto& second = other.AddComponent<UiController>();
  second.allTimeObjectReference = &allTime;
  other.SetActive(true);
  EXPECT_EQ(allTime.UiController.Get(), &second);
  first.sceneObject().SetActive(false);
  first.sceneObject().SetActive(true);
  EXPECT_EQ(allTime.UiController.Get(), &first);
}

TEST_F(UiControllerTest, EachViewShowsItsStageAndAFullCycleEndsInTheCollectingView) {
  UiController& controller = BuildUi();
  // The maps are compared whole, so a widget that is added, renamed or removed under the root
  // fails the test until this table is changed too.
  const States collecting = {{"DraggablePanel", "on"},    {"MetalRatioPanel", "on"}, {"WeightBar", "on"},
                             {"TemperatureBar", "off"},   {"PourBar", "off"},        {"HammerBar", "off"},
                             {"GoToMeltingButton", "on"}, {"MeltButton", "off"},     {"CastingPanel", "off"},
                             {"HummerShotPanel", "off"},  {"RatingPanel", "off"},    {"ResultPanel", "off"},
                             {"StatusBar", "on"}};
  // No view hides the later stages' widgets before their stage, so the layout starts with them hidden.
  EXPECT_EQ(WidgetStates(), collecting) << "as authored";
  controller.StartLevel();
  EXPECT_EQ(WidgetStates(), collecting);
  EXPECT_FALSE(controller.goToMeltingButton->interactable);

  // Each step lists only what the view changes.
  struct Step {
    const char* view;
    void (UiController::*operation)();
    States changes;
  };
  const Step steps[] = {
      {"melting",
       &UiController::MetalMeltingView,
       {{"DraggablePanel", "off"},
        {"GoToMeltingButton", "off"},
        {"MetalRatioPanel", "off"},
        {"MeltButton", "on"},
        {"WeightBar", "off"},
        {"TemperatureBar", "on"}}},
      {"casting",
       &UiController::MetalCastingView,
       {{"CastingPanel", "on"}, {"MeltButton", "off"}, {"TemperatureBar", "off"}, {"PourBar", "on"}}},
      {"opening",
       &UiController::BoxOpeningView,
       {{"CastingPanel", "off"}, {"PourBar", "off"}, {"HammerBar", "on"}, {"HummerShotPanel", "on"}}},
      {"prize", &UiController::OscarView, {{"HummerShotPanel", "off"}, {"RatingPanel", "on"}}},
      {"end", &UiController::EndGame, {{"RatingPanel", "off"}, {"ResultPanel", "on"}}},
  };
  // The changes pile up from step to step, so a widget that a step does not list must still be as
  // the earlier views left it. WeightBar, for example, goes off in the melting view and has to
  // stay off up to the end view.
  States expected = collecting;
  for (const Step& step : steps) {
    (controller.*step.operation)();
    for (const auto& [widget, state] : step.changes) expected[widget] = state;
    EXPECT_EQ(WidgetStates(), expected) << "after the " << step.view << " view";
  }

  // The button is made pressable first, so the last check shows that StartLevel itself locks it
  // again.
  controller.ActivateGoToMeltingButton(true);
  controller.StartLevel();
  EXPECT_EQ(WidgetStates(), collecting);
  EXPECT_FALSE(controller.goToMeltingButton->interactable);
}

TEST_F(UiControllerTest, TheGoToMeltingButtonBecomesPressableOnlyWhenAsked) {
  UiController& controller = BuildUi();
  controller.StartLevel();
  controller.ActivateGoToMeltingButton(true);
  EXPECT_TRUE(controller.goToMeltingButton->interactable);
  // A repeated request sets the same state again; it does not toggle.
  controller.ActivateGoToMeltingButton(true);
  EXPECT_TRUE(controller.goToMeltingButton->interactable);
  controller.ActivateGoToMeltingButton(false);
  EXPECT_FALSE(controller.goToMeltingButton->interactable);
}

TEST_F(UiControllerTest, StageTogglesCompareTheWidgetsOwnFlagNotItsVisibility) {
  UiController& controller = BuildUi();
  engine::SceneObject& hidden = world.CreateObject("hidden parent");
  hidden.SetActive(false);
  controller.makeMeltButton->sceneObject().SetParent(&hidden);
  controller.EnableMeltButton(true);
  EXPECT_TRUE(controller.makeMeltButton->sceneObject().activeSelf());
  // The parent is off, so the button is already invisible, yet its own flag is still cleared. The
  // pour bar behaves differently: under a hidden parent it keeps its flag on.
  controller.EnableMeltButton(false);
  EXPECT_FALSE(controller.makeMeltButton->sceneObject().activeSelf());
}

TEST_F(UiControllerTest, ABasketChangeRedrawsTheBalanceAndWeightBars) {
  BuildUi().StartLevel();
  // Nothing asks the bars to redraw here; the change of the basket alone has to reach them. The
  // pan is 6 of 10 kg, hence the fill of 0.6.
  score.AddToBasket(Item(MetalType::Zinc, ItemType::Pan));
  Step(30);
  EXPECT_FLOAT_EQ(weightFill->fillAmount(), 0.6f);
  for (const auto& segment : metalBars->balanceBarImagesList) {
    // The recipe also asks for gold, but the basket holds only zinc, so only the zinc segment may
    // be on.
    EXPECT_EQ(segment->sceneObject().activeSelf(), segment->metalType == MetalType::Zinc)
        << MetalTypeName(segment->metalType);
  }
}

}  // namespace
}  // namespace game::testing
