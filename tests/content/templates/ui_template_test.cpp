// The user interface template: the parts of its layout that come from the assets, and a clean build.
#include "content/templates/ui_template.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/game_assets.h"
#include "engine/app/headless_runtime.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_system.h"
#include "game/shared/i_level_manager.h"
#include "game/shared/i_sound_player.h"
#include "game/ui/balance_bar_image.h"
#include "game/ui/game_ui_controller.h"
#include "game/ui/pressed_look.h"
#include "game/ui/ui_controller.h"
#include "support/game_systems.h"
#include "support/test_assets.h"

namespace content {
namespace {

// Journals what the controls ask of the level and of the sounds.
class ControlsJournal : public engine::Component, public game::ILevelManager, public game::ISoundPlayer {
 public:
  // Only a reference is kept, so entries appear directly in the caller's vector, which must be
  // alive for every call.
  explicit ControlsJournal(std::vector<std::string>& journal) : journal_(journal) {}

  void BasketIsFull() override { journal_.push_back("BasketIsFull"); }
  void BasketIsNotFull() override { journal_.push_back("BasketIsNotFull"); }
  void EnableMetalMelting() override { journal_.push_back("EnableMetalMelting"); }
  void StartMelting() override { journal_.push_back("StartMelting"); }
  void EndMelting() override { journal_.push_back("EndMelting"); }
  void MakeMelting() override { journal_.push_back("MakeMelting"); }
  void MakePourFromBasket() override { journal_.push_back("MakePourFromBasket"); }
  void StopPourFromBasket() override { journal_.push_back("StopPourFromBasket"); }
  void HummerShot() override { journal_.push_back("HummerShot"); }
  // The text is built here, but the entry is written when the body of the returned sequence runs.
  engine::Sequence PlaySound(game::SoundType type) override { return Note("play " + game::SoundTypeName(type)); }
  void StopSound(game::SoundType type) override { journal_.push_back("stop " + game::SoundTypeName(type)); }

 private:
  // The text is taken by value because a coroutine keeps its parameters in its own frame; a
  // reference to the caller's temporary could dangle by the time the body runs.
  engine::Sequence Note(std::string what) {
    journal_.push_back(std::move(what));
    // This makes the function a coroutine; it never waits, so the sequence ends as soon as its
    // entry is written.
    co_return;
  }
  std::vector<std::string>& journal_;
};

class UiTemplateTest : public ::testing::Test {
 protected:
  // The systems are added before a test builds the interface, which is instantiated into this
  // world.
  UiTemplateTest() {
    engine::Log::SetConsoleEnabled(false);
    testing::AddGameSystems(world);
  }
  ~UiTemplateTest() override {
    // Objects are destroyed while the console is still off, so messages from their teardown stay
    // out of the test output.
    world.DestroyAll();
    engine::Log::SetConsoleEnabled(true);
  }

  // The template is made from the assets at this call, so a test that changes the tuning must do
  // so first. The world owns the result.
  game::UiController& BuildUi() { return *world.Instantiate(UiTemplate(*assets)).GetComponent<game::UiController>(); }

  std::unique_ptr<GameAssets> assets = testing::TestAssets();
  engine::World world;
  engine::HeadlessRuntime runtime{world};
};

TEST_F(UiTemplateTest, TheUiBuildsAndRunsThroughAWholeLevelWithoutAWarning) {
  // Capturing starts before the build, so warnings from instantiating count too.
  engine::LogCapture log;
  game::UiController& ui = BuildUi();
  ui.StartLevel();
  runtime.Steps(5);
  // Pointers to member functions let one loop walk through the views in order. The five steps
  // after each give whatever the view has started some frames in which to fail.
  for (void (game::UiController::*view)() :
       {&game::UiController::MetalMeltingView, &game::UiController::MetalCastingView,
        &game::UiController::BoxOpeningView, &game::UiController::OscarView, &game::UiController::EndGame}) {
    (ui.*view)();
    runtime.Steps(5);
  }
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(UiTemplateTest, EachMetalBarHasOneHiddenSegmentPerMetalInTheMetalsColour) {
  const game::GameUIController& bars = *BuildUi().metalRatioProgress;
  for (const auto* segments : {&bars.recipeBarImagesList, &bars.balanceBarImagesList}) {
    // The lists run parallel to kAllMetalTypes, so segment i belongs to metal i; the sizes are
    // asserted first because the loop indexes both.
    ASSERT_EQ(segments->size(), game::kAllMetalTypes.size());
    for (std::size_t i = 0; i < segments->size(); ++i) {
      const game::BalanceBarImage& segment = *(*segments)[i];
      EXPECT_EQ(segment.metalType, game::kAllMetalTypes[i]);
      EXPECT_EQ(segment.GetComponent<engine::Image>()->color,
                assets->metalColorsContainer.GetMetalColor(segment.metalType));
      // Segments start switched off themselves, not merely hidden by an inactive parent.
      EXPECT_FALSE(segment.sceneObject().activeSelf());
    }
  }
}

TEST_F(UiTemplateTest, TheHammerBarMarksTheTuningsPerfectZone) {
  assets->levelInfosContainer.levelBaseSettings.hummerShotMinimalPerfectZone = 30.0f;
  assets->levelInfosContainer.levelBaseSettings.hummerShotMaximalPerfectZone = 70.0f;
  engine::SceneObject* zone = BuildUi().sceneObject().FindChild("HammerBar")->FindChild("PerfectZone");
  ASSERT_NE(zone, nullptr);
  const auto& rect = *zone->GetComponent<engine::ScreenRect>();
  // The zone is set in percent and anchors are fractions of the parent, so 30 and 70 become 0.3
  // and 0.7 and the mark holds at any bar width.
  EXPECT_FLOAT_EQ(rect.anchorMin.x, 0.3f);
  EXPECT_FLOAT_EQ(rect.anchorMax.x, 0.7f);
}

class UiControlsTest : public UiTemplateTest {
 protected:
  // Only the sound player is connected here. The level manager is left unset, so that each test
  // decides whether the controls find a level to talk to.
  UiControlsTest() {
    ui = &BuildUi();
    // Widget rectangles depend on the screen size, so it is fixed before their middles are worked
    // out.
    world.GetSystem<engine::UiSystem>()->SetScreenSize({1080.0f, 1920.0f});
    journalist = &world.CreateObject("Journal").AddComponent<ControlsJournal>(journal);
    assets->allTimeObjectReference.SoundPlayer = journalist;
  }
  // Presses the widget's middle, lets a frame pass and releases it there.
  void HoldAndRelease(const std::string& widget) {
    engine::SceneObject* control = ui->sceneObject().FindChild(widget);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(control, nullptr) << widget;
    // The control may belong to a view that is not showing, so it is switched on before it is
    // pressed.
    control->SetActive(true);
    const engine::Vec2 middle = control->GetComponent<engine::ScreenRect>()->screenRect().center();
    auto& input = *world.GetSystem<engine::UiSystem>();
    input.Press(middle);
    // Press and release fall in different frames, so the control goes through a real hold.
    runtime.Step();
    input.Release(middle);
    runtime.Step();
  }

  std::vector<std::string> journal;
  game::UiController* ui = nullptr;
  ControlsJournal* journalist = nullptr;
};

TEST_F(UiControlsTest, HoldingTheMeltControlMeltsWithTheFireSound) {
  assets->currentSingleScriptsContainer.LevelManager = journalist;
  HoldAndRelease("MeltButton");
  // The order matters: the fire is heard before melting starts, and it is stopped before melting
  // ends.
  EXPECT_EQ(journal, (std::vector<std::string>{"play Fire", "StartMelting", "stop Fire", "EndMelting"}));
}

TEST_F(UiControlsTest, HoldingTheCastControlPours) {
  assets->currentSingleScriptsContainer.LevelManager = journalist;
  HoldAndRelease("CastingPanel");
  // Pouring makes no sound call of its own from this control, so the journal holds just the start
  // and the stop.
  EXPECT_EQ(journal, (std::vector<std::string>{"MakePourFromBasket", "StopPourFromBasket"}));
}

TEST_F(UiControlsTest, AHeldControlSinksAndDarkensUntilReleasedButAButtonThatIsOffStaysPut) {
  engine::Button& button = *ui->goToMeltingButton;
  // The look is held by reference and shows the current state at each check, while the colour and
  // height below are copies of the resting values.
  const auto& look = *button.GetComponent<game::PressedLook>();
  const engine::Color face = look.face->color;
  const float labelY = look.content->anchoredPosition.y;
  const engine::Vec2 middle = button.GetComponent<engine::ScreenRect>()->screenRect().center();
  auto& input = *world.GetSystem<engine::UiSystem>();

  // With the button off, a press must change neither the state nor the colour.
  button.interactable = false;
  input.Press(middle);
  runtime.Step();
  EXPECT_FALSE(look.IsPressed());
  EXPECT_EQ(look.face->color, face);
  // The first press is let go before the button is switched on, so that the next one starts
  // afresh.
  input.Release(middle);

  button.interactable = true;
  input.Press(middle);
  runtime.Step();
  EXPECT_TRUE(look.IsPressed());
  // A smaller red part stands for the darker face, and a smaller y for the sunken label.
  EXPECT_LT(look.face->color.r, face.r);
  EXPECT_LT(look.content->anchoredPosition.y, labelY);
  input.Release(middle);
  runtime.Step();
  EXPECT_FALSE(look.IsPressed());
  EXPECT_EQ(look.face->color, face);
  // Compared exactly: the label must return to its resting height, so that repeated presses do not
  // make it drift.
  EXPECT_EQ(look.content->anchoredPosition.y, labelY);
}

TEST_F(UiControlsTest, ControlsPressedWithoutALevelSceneDoNothing) {
  HoldAndRelease("MeltButton");
  HoldAndRelease("CastingPanel");
  // A sound player is connected, yet "play Fire" is absent: without a level the press stops before
  // it reaches the sound. The release still sends its stop, and the casting panel adds nothing.
  EXPECT_EQ(journal, (std::vector<std::string>{"stop Fire"})) << "only the release's harmless stop";
}

}  // namespace
}  // namespace content
