// Throwing: a press on the play area picks the first item under it and throws it to the goal point.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_system.h"
#include "game/camera/camera_controller.h"
#include "game/items/bucket_bounds_controller.h"
#include "game/items/collider_controller.h"
#include "game/items/item_controller.h"
#include "game/items/item_fixture.h"
#include "game/level/level_infos_container.h"
#include "game/throwing/ballistic_trajectory.h"
#include "game/throwing/draggable_item.h"
#include "game/throwing/draggable_shooter.h"
#include "game/throwing/goal_positions_controller.h"
#include "game/throwing/pointer_controller.h"
#include "game/throwing/slider_controller.h"
#include "game/ui/ui_controller.h"

namespace game {
namespace {

// Follows a press from the screen to a flying item. The fixture wires a camera, a goal, the
// interface and an input object carrying both the pointer controller and the shooter; a press
// there ends in the hit item's DraggableItem, which gives the body its arc velocity. The tests
// then look at the item's state, its body, its tap box and the shooter's remembered item. The
// slider test at the end stands apart and builds its own small world.
const engine::Vec3 kGoal{4.0f, -1.0f, -3.0f};

// A camera 10 units above the origin looking down, a goal point, a shooter behind the play area
// and an interface whose draggable panel is shown.
class Throwing : public ItemWorld {
 protected:
  Throwing() {
    world.Build([this] {
      engine::SceneObject& cameraObject = world.CreateObject("Camera");
      cameraObject.transform().SetPosition({0.0f, 10.0f, 0.0f});
      // The view runs straight down, so world up would be parallel to it and could not fix the
      // roll; +z serves as the up direction instead.
      cameraObject.transform().SetRotation(engine::math::LookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
      camera = &cameraObject.AddComponent<engine::Camera>();
      auto& controller = cameraObject.AddComponent<CameraController>();
      controller.camera = camera;
      controller.allTimeObjectReference = &allTimeObjectReference;

      engine::SceneObject& goalObject = world.CreateObject("Goal");
      goalObject.transform().SetPosition(kGoal);
      auto& goal = goalObject.AddComponent<GoalPositionsController>();
      // The tests reach the goal through this container's GoalPositionsController slot, moving the
      // goal or emptying the slot to change where a throw can go.
      goal.currentSingleScriptsContainer = &singles;

      engine::SceneObject& panel = world.CreateObject("DraggablePanel");
      draggablePanel = &panel;
      auto& ui = world.CreateObject("Ui").AddComponent<UiController>();
      ui.allTimeObjectReference = &allTimeObjectReference;
      ui.draggablePanel = &panel;

      engine::SceneObject& input = world.CreateObject("PlayAreaInput");
      // Shooter and pointer controller share one object, and the pointer is given the shooter
      // explicitly below.
      shooter = &input.AddComponent<DraggableShooter>();
      shooter->draggableEventsContainer = &assets->draggableEventsContainer;
      shooter->allTimeObjectReference = &allTimeObjectReference;
      auto& pointer = input.AddComponent<PointerController>();
      pointer.draggableShooter = shooter;
      pointer.allTimeObjectReference = &allTimeObjectReference;
    });
  }

  // An item riding the belt at the point, kinematic, as the conveyor leaves it.
  ItemController& BeltItem(const engine::Vec3& position) {
    ItemController& item = Item({MetalType::Copper, ItemType::Pan}, ItemState::InMove, position);
    Step();  // the physics takes its colliders
    return item;
  }
  void PressOver(const engine::Vec3& worldPoint) {
    // Going through the camera's own projection lets the tests name world points and still
    // exercise the screen-to-world ray of a real press.
    const engine::Vec3 screen = camera->WorldToScreenPoint(worldPoint);
    world.GetSystem<engine::UiSystem>()->Press({screen.x, screen.y});
    // Press only queues the event. Dispatching it here delivers it within the call, so a test can
    // check the throw before physics moves the body.
    world.GetSystem<engine::UiSystem>()->DispatchQueued();
  }
  static bool TapBoxOn(const ItemController& item) {
    // This collider is what a press can hit, so a disabled one means the item can no longer be
    // picked.
    return item.GetComponent<ColliderController>()->collider->enabled();
  }

  engine::Camera* camera = nullptr;
  DraggableShooter* shooter = nullptr;
  engine::SceneObject* draggablePanel = nullptr;
};

TEST_F(Throwing, APressOverABeltItemThrowsItDynamicWithTheArcVelocityAndItsTapBoxOff) {
  ItemController& item = BeltItem({0.0f, 0.0f, 0.0f});
  auto& body = *item.GetComponent<engine::RigidBody>();
  ASSERT_TRUE(body.IsKinematic());
  PressOver(item.transform().position());
  EXPECT_EQ(item.currentState, ItemState::Default);
  EXPECT_FALSE(body.IsKinematic());
  // The apex height is 2 and the goal lies 1 below the start, so under gravity of -9.81 the flight
  // lasts 1.42061 s and the velocity is about (2.816, 6.264, -2.112).
  const engine::Vec3 expected = *ThrowVelocity(item.transform().position(), kGoal, 2.0f, engine::Physics::gravity().y);
  EXPECT_NEAR(body.velocity().x, expected.x, 1e-4f);
  EXPECT_NEAR(body.velocity().y, expected.y, 1e-4f);
  EXPECT_NEAR(body.velocity().z, expected.z, 1e-4f);
  EXPECT_FALSE(TapBoxOn(item));
  EXPECT_FALSE(item.GetComponent<DraggableItem>()->CanBeDragged());
  // The shooter keeps the thrown item after the press, and the refusal to throw the same one twice
  // rests on this.
  EXPECT_EQ(shooter->DraggableItem.Get(), item.GetComponent<DraggableItem>());
}

TEST_F(Throwing, TheSameItemIsNeverThrownTwiceInARowAndAnotherOneIs) {
  ItemController& first = BeltItem({-2.0f, 0.0f, 0.0f});
  ItemController& second = BeltItem({2.0f, 0.0f, 0.0f});
  PressOver(first.transform().position());
  auto& body = *first.GetComponent<engine::RigidBody>();
  // Zeroed so that a second throw would show: the first one left a velocity that a repeat from the
  // same place would only set again.
  body.SetVelocity(engine::Vec3(0.0f));
  first.GetComponent<ColliderController>()->EnableCollider(true);  // even if it could be hit again
  PressOver(first.transform().position());
  EXPECT_EQ(body.velocity(), engine::Vec3(0.0f));
  PressOver(second.transform().position());
  EXPECT_EQ(second.currentState, ItemState::Default);
  EXPECT_FALSE(second.GetComponent<engine::RigidBody>()->IsKinematic());
}

TEST_F(Throwing, APressWhoseFirstHitIsOnAnotherLayerOrNothingThrowsNothing) {
  ItemController& item = BeltItem({0.0f, 0.0f, 0.0f});
  engine::SceneObject& shelf = world.CreateObject("Shelf");  // between the camera and the item
  shelf.transform().SetPosition({0.0f, 3.0f, 0.0f});
  // The box spans y from 2.9 to 3.1, so the ray from the camera at y = 10 meets it before the item
  // at the origin.
  shelf.AddComponent<engine::BoxCollider>(engine::Vec3(2.0f, 0.2f, 2.0f));
  // The physics has to take in the shelf's collider before a ray can hit it.
  Step();
  PressOver(item.transform().position());
  // The ray does not look past its first hit: a blocked item stays on the belt even though it lies
  // right under the press.
  EXPECT_EQ(item.currentState, ItemState::InMove);
  EXPECT_TRUE(item.GetComponent<engine::RigidBody>()->IsKinematic());
  PressOver({6.0f, 0.0f, 6.0f});  // empty floor
  // Neither press reached an item, so the shooter has never remembered one.
  EXPECT_EQ(shooter->DraggableItem.Get(), nullptr);
}

TEST_F(Throwing, PressesCountOnlyWhileTheDraggablePanelIsShownAndARegisteredCameraExists) {
  ItemController& item = BeltItem({0.0f, 0.0f, 0.0f});
  draggablePanel->SetActive(false);  // melting or casting: the basket is decided
  PressOver(item.transform().position());
  EXPECT_EQ(item.currentState, ItemState::InMove);

  // The panel is shown again so that the missing camera is the only thing left to stop the second
  // press.
  draggablePanel->SetActive(true);
  allTimeObjectReference.CameraController = nullptr;  // between level scenes, say
  PressOver(item.transform().position());
  EXPECT_EQ(item.currentState, ItemState::InMove);
}

TEST_F(Throwing, AGoalAboveTheApexRaisesTheArcAndNoArcOrNoGoalLeavesTheItemOnTheBelt) {
  ItemController& item = BeltItem({0.0f, 0.0f, 0.0f});
  auto& draggable = *item.GetComponent<DraggableItem>();
  auto& body = *item.GetComponent<engine::RigidBody>();
  engine::LogCapture log;

  singles.GoalPositionsController->transform().SetPosition({3.0f, 5.0f, 0.0f});
  // Called directly, without a press, so that only the arc choice is under test.
  draggable.ThrowTo();
  EXPECT_EQ(item.currentState, ItemState::Default);
  // The goal at height 5 is above the usual apex of 2, so the arc is raised to 5.5, half a unit
  // over the goal, and the upward speed becomes sqrt(2 * 9.81 * 5.5), about 10.39.
  const engine::Vec3 raised = *ThrowVelocity({0.0f, 0.0f, 0.0f}, {3.0f, 5.0f, 0.0f}, 5.5f, -9.81f);
  EXPECT_NEAR(body.velocity().y, raised.y, 1e-3f);

  // The gravity case has to come first, because the goal slot is emptied in the other one and not
  // filled again.
  for (bool noGoal : {false, true}) {
    ItemController& other = BeltItem({1.0f, 0.0f, 0.0f});
    if (noGoal) {
      singles.GoalPositionsController = nullptr;
    } else {
      // Upward gravity allows no arc. It is set after BeltItem has stepped, so the item has not
      // been moved by it.
      engine::Physics::system()->SetGravity({0.0f, 1.0f, 0.0f});
    }
    other.GetComponent<DraggableItem>()->ThrowTo();
    // A failed throw must change nothing: state, body and tap box stay as they were, so the item
    // rides on and can be pressed again.
    EXPECT_EQ(other.currentState, ItemState::InMove);
    EXPECT_TRUE(other.GetComponent<engine::RigidBody>()->IsKinematic());
    EXPECT_TRUE(TapBoxOn(other));
    // Put back so that the second pass fails for the missing goal alone.
    engine::Physics::system()->SetGravity({0.0f, -9.81f, 0.0f});
  }
  // One line for each failed throw; the raised throw before them logs nothing.
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(Throwing, ComingBackFromThePoolAnItemIsKinematicAndDraggableAgain) {
  ItemController& item = BeltItem({0.0f, 0.0f, 0.0f});
  PressOver(item.transform().position());
  // Switching the object off and on stands for a trip through the pool. No frame runs in between,
  // so the reset must happen during the switch itself.
  item.sceneObject().SetActive(false);
  item.sceneObject().SetActive(true);
  EXPECT_TRUE(item.GetComponent<engine::RigidBody>()->IsKinematic());
  EXPECT_TRUE(item.GetComponent<DraggableItem>()->CanBeDragged());
  EXPECT_TRUE(TapBoxOn(item));
}

TEST_F(Throwing, AThrownItemTheBasketDidNotCatchGoesBackToThePoolAfterAWhile) {
  // The catch time in fixed steps of 0.02 s. The cast cuts off any fraction, so the checks below
  // keep five steps away from the limit on either side.
  const int catchSteps = static_cast<int>(DraggableItem::kCatchTime / 0.02f);
  // A basket that holds every point: the thrown item is counted and stays.
  BucketBoundsController& basket = Basket({{-1000.0f, -1000.0f, -1000.0f}, {1000.0f, 1000.0f, 1000.0f}});
  ItemController& caught = BeltItem({2.0f, 0.0f, 0.0f});
  PressOver(caught.transform().position());
  Step(catchSteps + 5);
  EXPECT_TRUE(caught.sceneObject().activeSelf());
  EXPECT_EQ(caught.currentState, ItemState::OnTheBasket);

  basket.sceneObject().SetActive(false);
  // The slot is emptied as well as the basket hidden, so nothing can count the second item.
  singles.BucketBoundsController = nullptr;
  ItemController& missed = BeltItem({0.0f, 0.0f, 0.0f});
  PressOver(missed.transform().position());
  Step(catchSteps - 5);
  EXPECT_TRUE(missed.sceneObject().activeSelf());
  // From five steps before the limit to five steps after it.
  Step(10);
  EXPECT_FALSE(missed.sceneObject().activeSelf());
  EXPECT_EQ(missed.currentState, ItemState::InWait);  // free for the pool again
}

TEST(SliderController, MovingASliderStoresItsValueAndShowsIt) {
  engine::World world;
  LevelInfosContainer container;
  SliderController* controller = nullptr;
  engine::Slider* horizontal = nullptr;
  engine::TextLabel* horizontalText = nullptr;
  engine::Slider* vertical = nullptr;
  world.Build([&] {
    engine::SceneObject& object = world.CreateObject("Sliders");
    horizontal = &world.CreateObject("Horizontal", &object).AddComponent<engine::Slider>();
    vertical = &world.CreateObject("Vertical", &object).AddComponent<engine::Slider>();
    horizontalText = &world.CreateObject("HorizontalText", &object).AddComponent<engine::TextLabel>();
    controller = &object.AddComponent<SliderController>();
    controller->levelInfosContainer = &container;
    controller->horizontalSlider = horizontal;
    controller->verticalSlider = vertical;
    controller->horizontalText = horizontalText;
  });
  horizontal->SetValue(0.25f);
  EXPECT_FLOAT_EQ(container.sensitivityHorizontal, 0.25f);
  EXPECT_EQ(horizontalText->text, "0.25");
  vertical->SetValue(1.0f);
  EXPECT_FLOAT_EQ(container.sensitivityVertical, 1.0f);
  // Moving the vertical slider must leave the stored horizontal value alone.
  EXPECT_FLOAT_EQ(container.sensitivityHorizontal, 0.25f);
}

}  // namespace
}  // namespace game
