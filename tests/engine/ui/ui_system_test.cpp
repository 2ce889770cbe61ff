// Routing of pointer events: topmost widget, press targets for drag and release, clicks, play area.
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/trace.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using Received = std::vector<std::string>;

// Records what reaches the play area, so tests can compare it with what the widgets' recorders
// received. Press, Drag, Release and Click only queue events; runtime.Step delivers them, while
// Raycast answers at once. A press chooses its target on delivery, and later drags and the release
// of the same pointer go to that target. The callbacks capture this, so the recorder has to stay
// at one address while events arrive. Pointer positions are screen pixels, whereas the sizes given
// to Widget and Panel are reference pixels, twice as large.
class PlayAreaRecorder {
 public:
  explicit PlayAreaRecorder(PlayArea& area) {
    area.onPress.Add(this, [this](const PointerEvent& e) { Record("press", e); });
    area.onDrag.Add(this, [this](const PointerEvent& e) { Record("drag", e); });
    area.onRelease.Add(this, [this](const PointerEvent& e) { Record("release", e); });
  }
  Received received;
  std::vector<Vec2> positions;

 private:
  void Record(const char* what, const PointerEvent& event) {
    received.emplace_back(what);
    positions.push_back(event.position);
  }
};

class PointerRouting : public UiFixture {
 protected:
  // On screen: left covers 0..100 x 0..100 and right 100..200 x 0..100; the rest is play area.
  PointerRecorder& left = Widget(root(), "left", {0, 0}, {200, 200});
  PointerRecorder& right = Widget(root(), "right", {200, 0}, {200, 200});
  // The base fixture is built first, so ui already exists when this subscribes to its play area.
  PlayAreaRecorder playArea{ui.playArea()};
};

TEST_F(PointerRouting, EventsWaitInTheQueueUntilTheNextFrame) {
  ui.Click({50, 50});
  // Click queues just a down and an up; the click itself is worked out when the up is delivered,
  // which is why three events are recorded below.
  EXPECT_EQ(ui.QueuedEventCount(), 2);
  EXPECT_TRUE(left.received.empty());
  runtime.Step();
  EXPECT_EQ(ui.QueuedEventCount(), 0);
  EXPECT_EQ(left.received, (Received{"down", "up", "click"}));
  EXPECT_TRUE(right.received.empty());
}

TEST_F(PointerRouting, EveryRoutedEventIsTracedWithTheScreenAndTheStepItComesBefore) {
  TraceCapture trace;
  ui.SetScreenSize({540, 960});
  runtime.Steps(3);
  ui.Press({500.5f, 900}, 2);
  ui.Drag({510, 910}, 2);
  ui.Release({510, 910}, 2);
  ui.Drag({1, 1}, 4);  // not pressed: traced all the same, as it reached the game
  runtime.Step();
  const auto inputs = trace.OfKind("input");
  ASSERT_EQ(inputs.size(), 4u);
  // The step is the count of steps already run, 3, not the number after this frame. The whole text
  // is compared, so field names, their order and the fraction in 500.5 are all fixed here.
  EXPECT_EQ(inputs[0].fields.dump(),
            R"({"action":"down","pointer":2,"x":500.5,"y":900.0,"width":540.0,"height":960.0,"step":3})");
  EXPECT_EQ(inputs[1].fields["action"], "move");
  EXPECT_EQ(inputs[2].fields["action"], "up");
  EXPECT_EQ(inputs[3].fields["pointer"], 4);
  // Three events against four traced: pointer 4 had no press, so its drag was delivered to nobody.
  EXPECT_EQ(playArea.received, (Received{"press", "drag", "release"}));
}

TEST_F(PointerRouting, PressGoesToTheTopmostWidgetUnderThePointer) {
  // Later sibling over earlier, child over parent, deeper descendants over the sibling's own rect.
  PointerRecorder& over = Widget(root(), "over", {100, 0}, {200, 200});
  PointerRecorder& child = Widget(left.sceneObject(), "child", {0, 0}, {60, 60});

  // On screen, over covers 50..150 x 0..100 and child 0..30 x 0..30. So (60, 50) lies in both left
  // and over, (10, 10) in left and child, and (40, 50) in left alone.
  EXPECT_EQ(ui.Raycast({60, 50}), &over.sceneObject());
  EXPECT_EQ(ui.Raycast({10, 10}), &child.sceneObject());
  EXPECT_EQ(ui.Raycast({40, 50}), &left.sceneObject());
  ui.Click({60, 50});
  ui.Click({10, 10});
  runtime.Step();
  EXPECT_EQ(over.received, (Received{"down", "up", "click"}));
  EXPECT_EQ(child.received, (Received{"down", "up", "click"}));
  EXPECT_TRUE(left.received.empty());
  EXPECT_TRUE(right.received.empty());
}

TEST_F(PointerRouting, HigherSortingOrderCanvasIsOnTopWhateverItsAge) {
  auto& front = world.CreateObject("front").AddComponent<Canvas>();
  front.sortingOrder = 1;
  PointerRecorder& popup = Widget(front.sceneObject(), "popup", {0, 0}, {100, 100});
  auto& back = world.CreateObject("back").AddComponent<Canvas>();
  PointerRecorder& later = Widget(back.sceneObject(), "later", {0, 0}, {100, 100});

  // The popup's canvas is older than back, so only its sorting order can put it on top.
  EXPECT_EQ(ui.Raycast({25, 25}), &popup.sceneObject());
  front.sortingOrder = 0;  // equal orders: the later canvas is on top
  // No frame has run since the change: Raycast reads the sorting order at the time of the call.
  EXPECT_EQ(ui.Raycast({25, 25}), &later.sceneObject());
  back.sceneObject().SetActive(false);
  EXPECT_EQ(ui.Raycast({25, 25}), &popup.sceneObject());
}

TEST_F(PointerRouting, InactiveWidgetsAndTheirChildrenAreNeverHit) {
  PointerRecorder& child = Widget(right.sceneObject(), "child", {0, 0}, {100, 100});
  right.sceneObject().SetActive(false);
  EXPECT_EQ(ui.Raycast({150, 50}), nullptr);
  ui.Click({150, 50});
  left.sceneObject().SetActive(false);
  ui.Click({50, 50});
  runtime.Step();
  EXPECT_TRUE(right.received.empty());
  EXPECT_TRUE(child.received.empty());
  EXPECT_TRUE(left.received.empty());
  // With the widgets inactive, both clicks fall through to the play area, which records a press
  // and a release for each and no click.
  EXPECT_EQ(playArea.received, (Received{"press", "release", "press", "release"}));
}

TEST_F(PointerRouting, OnlyRaycastTargetGraphicsCatchThePointer) {
  // A label on top lets presses through; an image that is not a raycast target does too.
  SceneObject& label = Panel(root(), "label", {0, 0}, {200, 200});
  label.AddComponent<TextLabel>().text = "3 kg";
  right.GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(ui.Raycast({50, 50}), &left.sceneObject());
  EXPECT_EQ(ui.Raycast({150, 50}), nullptr);
  // A rect with no graphic at all is not a widget for the pointer.
  Panel(root(), "empty", {0, 0}, {400, 200}).AddComponent<PointerRecorder>();
  // The recorder on the empty panel could handle events, but hit testing looks for a graphic
  // first, so the pointer still finds left underneath.
  EXPECT_EQ(ui.Raycast({50, 50}), &left.sceneObject());
}

TEST_F(PointerRouting, PressOnEmptySpaceReachesThePlayAreaWithItsDragsAndRelease) {
  ui.Press({300, 600});
  ui.Drag({310, 620});
  ui.Drag({150, 50});  // over a widget now, but the press began on the play area
  ui.Release({150, 50});
  runtime.Step();
  // The target is fixed by the press, so neither the drag nor the release over the right widget
  // changes it.
  EXPECT_EQ(playArea.received, (Received{"press", "drag", "drag", "release"}));
  EXPECT_EQ(playArea.positions.front(), Vec2(300, 600));
  EXPECT_TRUE(right.received.empty());
}

TEST_F(PointerRouting, PressOnAWidgetDoesNotReachThePlayArea) {
  ui.Press({50, 50});
  ui.Drag({300, 600});
  ui.Release({300, 600});
  runtime.Step();
  // The left widget holds the gesture to its end, even though the drag and release happen over
  // empty space.
  EXPECT_TRUE(playArea.received.empty());
}

TEST_F(PointerRouting, DragAndReleaseGoToThePressedWidgetWhereverThePointerIs) {
  ui.Press({50, 50});
  ui.Drag({150, 50});
  ui.Drag({400, 900});
  ui.Release({150, 50});
  runtime.Step();
  // No click follows the up, because the release landed on the right widget, and that one gets
  // nothing since it was not pressed.
  EXPECT_EQ(left.received, (Received{"down", "drag", "drag", "up"}));
  EXPECT_EQ(left.events[2].position, Vec2(400, 900));
  EXPECT_TRUE(right.received.empty());
}

TEST_F(PointerRouting, ReleaseBackOnThePressedWidgetAfterLeavingItStillClicks) {
  ui.Press({50, 50});
  ui.Drag({300, 600});
  ui.Release({20, 20});
  runtime.Step();
  // A click depends on where the press and the release land, not on the path between them;
  // dragging away does not cancel it.
  EXPECT_EQ(left.received, (Received{"down", "drag", "up", "click"}));
}

TEST_F(PointerRouting, DragOrReleaseWithoutAPressIsIgnored) {
  ui.Drag({50, 50});
  ui.Release({50, 50});
  runtime.Step();
  EXPECT_TRUE(left.received.empty());
  EXPECT_TRUE(playArea.received.empty());
}

TEST_F(PointerRouting, SecondPressOfAHeldPointerEndsTheFirstGesture) {
  ui.Press({50, 50});
  ui.Press({150, 50});
  ui.Release({150, 50});
  runtime.Step();
  // The second press closes the first gesture with an up but no click, so a widget is not left
  // waiting for a release.
  EXPECT_EQ(left.received, (Received{"down", "up"}));
  EXPECT_EQ(right.received, (Received{"down", "up", "click"}));
}

// Gestures are kept by pointer id. The two are interleaved here, so a single shared press target
// would mix up their drags and releases.
TEST_F(PointerRouting, EachFingerKeepsItsOwnGesture) {
  ui.Press({50, 50}, 0);
  ui.Press({300, 600}, 1);
  ui.Drag({60, 60}, 0);
  ui.Drag({320, 600}, 1);
  ui.Release({60, 60}, 0);
  ui.Release({320, 600}, 1);
  runtime.Step();
  EXPECT_EQ(left.received, (Received{"down", "drag", "up", "click"}));
  EXPECT_EQ(playArea.received, (Received{"press", "drag", "release"}));
}

TEST_F(PointerRouting, EventsBubbleToTheNearestParentWithAHandler) {
  // A bare image inside the left widget: its events go to the left widget's recorder.
  SceneObject& icon = Panel(left.sceneObject(), "icon", {0, 0}, {50, 50});
  icon.AddComponent<Image>();
  ui.Click({10, 10});
  runtime.Step();
  // The raycast hits the icon, which has no handler, so the search moves up to left. The click
  // counts as well, since press and release both end at the same handler.
  EXPECT_EQ(left.received, (Received{"down", "up", "click"}));
}

TEST_F(PointerRouting, EveryHandlerOnTheObjectHearsTheEvent) {
  auto& second = left.sceneObject().AddComponent<PointerRecorder>();
  ui.Click({50, 50});
  runtime.Step();
  EXPECT_EQ(left.received, (Received{"down", "up", "click"}));
  EXPECT_EQ(second.received, (Received{"down", "up", "click"}));
}

TEST_F(PointerRouting, WidgetHiddenWhileHeldGetsNoReleaseAndDestroyedOneIsSafe) {
  ui.Press({50, 50});
  ui.Press({150, 50}, 1);
  // Delivers both presses, so the widgets are hidden and destroyed in the middle of a gesture.
  runtime.Step();
  left.sceneObject().SetActive(false);
  world.Destroy(right.sceneObject());
  runtime.Step();
  ui.Release({50, 50});
  ui.Release({150, 50}, 1);
  runtime.Step();
  EXPECT_EQ(left.received, (Received{"down"}));
  // The releases do not fall through to the play area either, as the presses did not begin there.
  // Nothing is read from right, because its recorder went with the destroyed object.
  EXPECT_TRUE(playArea.received.empty());
}

class ButtonRouting : public UiFixture {
 protected:
  ButtonRouting() {
    SceneObject& object = Panel(root(), "button", {0, 0}, {200, 200});
    // Gives the raycast something to hit; a Button on a bare rect would not be found.
    object.AddComponent<Image>();
    button = &object.AddComponent<Button>();
    button->onClick.Add(this, [this] { ++clicks; });
  }
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonRouting, PressAndReleaseOnTheButtonClickIt) {
  ui.Click(ScreenCenterOf(*button->GetComponent<ScreenRect>()));
  runtime.Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonRouting, NonInteractableButtonGetsNoClick) {
  button->interactable = false;
  ui.Click({50, 50});
  runtime.Step();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonRouting, PressThenReleaseOffTheButtonIsNoClick) {
  ui.Press({50, 50});
  ui.Release({300, 600});
  // This gesture starts on the play area, so ending on the button does not click it.
  ui.Press({300, 600});  // and the other way round
  ui.Release({50, 50});
  runtime.Step();
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonRouting, ReleaseOnAWidgetCoveringTheButtonIsNoClick) {
  ui.Press({50, 50});
  // The press must be delivered before the cover exists. Targets are chosen on delivery, so
  // without this step the cover would take the press and the test would pass without the button
  // being held.
  runtime.Step();
  Widget(root(), "cover", {0, 0}, {200, 200});
  ui.Release({50, 50});
  runtime.Step();
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiFixture, SliderFollowsThePressAndTheDragAlongItsWidth) {
  SceneObject& object = Panel(root(), "slider", {100, 100}, {800, 60});  // 50..450 on screen
  object.AddComponent<Image>();
  auto& slider = object.AddComponent<Slider>();
  slider.SetRange(0.0f, 2.0f);
  std::vector<float> notified;
  slider.onValueChanged.Add(this, [&notified](float v) { notified.push_back(v); });

  ui.Press({150, 60});  // a quarter along
  ui.Drag({350, 500});  // three quarters along, far above: the drag still belongs to the slider
  ui.Drag({1000, 60});  // past the right end
  ui.Release({1000, 60});
  runtime.Step();
  // Values follow (x - 50) / 400 * 2: x = 150 gives 0.5 and x = 350 gives 1.5, while x = 1000 is
  // held at the maximum of 2. The release at the same place changes nothing, so there is no fourth
  // notification.
  EXPECT_EQ(notified, (std::vector<float>{0.5f, 1.5f, 2.0f}));

  slider.interactable = false;
  // The left end would set the value to 0 if the slider still responded.
  ui.Press({50, 60});
  runtime.Step();
  EXPECT_FLOAT_EQ(slider.value(), 2.0f);
}

}  // namespace
}  // namespace engine
