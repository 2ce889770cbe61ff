// Reading the screen as a player does.
#include "app/screen_reader.h"

#include <glm/geometric.hpp>

#include "content/game_assets.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "game/camera/camera_controller.h"
#include "game/flow/level_manager.h"
#include "game/items/item_controller.h"
#include "game/items/pool_controller.h"
#include "game/prize/hummer_shot_progress_bar.h"
#include "game/ui/base_progress_bar.h"
#include "game/ui/progress_bar_controller.h"
#include "game/ui/ui_controller.h"

namespace app {
namespace {

// Finds what can be seen and tapped by asking the live scene. Items walks the level's item pool
// once for either the belt or the thrown items, and the public item queries are thin choices over
// it; ItemsOnBelt adds a search for widgets in the way. The widget and bar readers look at active
// state, rectangles and drawn values. Nothing is cached, so each call shows the present moment,
// and a missing object gives an empty list, false or zero instead of a failure.
constexpr float kEdgeMargin = 40.0f;   // pixels; an item this close to the edge is half off screen
constexpr float kRestingSpeed = 0.2f;  // units per second

}  // namespace

std::vector<VisibleItem> ScreenReader::ItemsOnBelt() const {
  std::vector<VisibleItem> items = Items(true);
  // Runs on the list already cut down by state and position, so the widget search is made only for
  // items that could be tapped.
  std::erase_if(items, [this](const VisibleItem& item) { return UnderWidget(item.point); });
  return items;
}

std::vector<VisibleItem> ScreenReader::ItemsOnBeltInView() const { return Items(true); }

bool ScreenReader::UnderWidget(const engine::Vec2& point) const {
  const auto* ui = world_.GetSystem<engine::UiSystem>();
  return ui && ui->Raycast(point) != nullptr;
}

std::vector<VisibleItem> ScreenReader::ItemsThrown() const { return Items(false); }

// Gives an empty list while there is no level, pool, camera or UI system, so callers can't tell
// that from a pool with nothing to show.
std::vector<VisibleItem> ScreenReader::Items(bool onBelt) const {
  std::vector<VisibleItem> items;
  auto* level = dynamic_cast<game::LevelManager*>(assets_.currentSingleScriptsContainer.LevelManager.Get());
  const game::CameraController* cameraController = assets_.allTimeObjectReference.CameraController.Get();
  const engine::Camera* camera = cameraController ? cameraController->camera.Get() : nullptr;
  auto* ui = world_.GetSystem<engine::UiSystem>();
  if (!level || !level->poolController || !camera || !ui) return items;
  const engine::Vec2 size = camera->viewportSize();
  for (const engine::Ref<game::ItemController>& item : level->poolController->itemControllers) {
    // The pool also holds items that are not in play; those have no active object.
    if (!item || !item->sceneObject().activeInHierarchy()) continue;
    // Thrown and still moving; one that came to rest on the rim or the belt is not on its way.
    const auto* body = item->GetComponent<engine::RigidBody>();
    // The speed floor drops bodies that are still awake but barely creeping: at 0.15 units per
    // second an item counts as at rest.
    const bool moving = body && !body->IsSleeping() && glm::length(body->velocity()) > kRestingSpeed;
    const bool inFlight = item->IsOnState(game::ItemState::Default) && moving;
    // The belt asks for InMove alone. The other list takes items in the basket, moving or not, and
    // Default ones only while they move.
    const bool wanted =
        onBelt ? item->IsOnState(game::ItemState::InMove) : item->IsOnState(game::ItemState::OnTheBasket) || inFlight;
    if (!wanted) continue;
    const engine::Vec3 screen = camera->WorldToScreenPoint(item->transform().position());
    const engine::Vec2 point(screen.x, screen.y);
    if (onBelt) {
      // Only belt items must be on screen, because they are the ones to be tapped. On a view 1080
      // pixels wide, x has to lie from 40 to 1040. Thrown items are kept wherever they are.
      if (screen.z <= 0.0f || point.x < kEdgeMargin || point.y < kEdgeMargin || point.x > size.x - kEdgeMargin ||
          point.y > size.y - kEdgeMargin) {
        continue;
      }
    }
    items.push_back({item, point, item->itemWithMetal.metalType, item->Weight(), inFlight});
  }
  return items;
}

game::UiController* ScreenReader::Ui() const { return assets_.allTimeObjectReference.UiController.Get(); }

// Asks for the state in the hierarchy, so a widget under a hidden parent is not shown either.
bool ScreenReader::Shown(const engine::SceneObject* widget) { return widget != nullptr && widget->activeInHierarchy(); }

bool ScreenReader::Shown(const engine::Component* widget) { return widget != nullptr && Shown(&widget->sceneObject()); }

engine::Vec2 ScreenReader::CentreOf(const engine::SceneObject& widget) {
  const auto* rect = widget.GetComponent<engine::ScreenRect>();
  // A widget without a rectangle gives the point (0, 0), which is also a real screen position.
  return rect ? engine::ScreenCenterOf(*rect) : engine::Vec2(0.0f);
}

engine::Vec2 ScreenReader::CentreOf(const engine::Component& widget) { return CentreOf(widget.sceneObject()); }

// Tries a slider anywhere below the bar first and the fill image second; a bar with neither reads
// as empty.
float ScreenReader::BarValue(const engine::Component& bar) {
  if (const auto* slider = bar.sceneObject().GetComponentInChildren<engine::Slider>()) return slider->normalizedValue();
  if (const engine::SceneObject* fill = bar.sceneObject().FindChild("Fill")) {
    if (const auto* image = fill->GetComponent<engine::Image>()) return image->fillAmount();
  }
  return 0.0f;
}

float ScreenReader::HammerMarker() const {
  const game::UiController* ui = Ui();
  // Each link is tested before the next is followed, since any of them may be unset.
  if (!ui || !ui->progressBarController || !ui->progressBarController->hummerShotProgressBar) return 0.0f;
  const auto* marker =
      ui->progressBarController->hummerShotProgressBar->sceneObject().GetComponentInChildren<engine::ScrollBar>();
  return marker ? marker->value() : 0.0f;
}

engine::Vec2 ScreenReader::ScreenSize() const {
  const auto* ui = world_.GetSystem<engine::UiSystem>();
  // Without a UI system a portrait size is assumed, so callers still get a usable area.
  return ui ? ui->screenSize() : engine::Vec2(1080.0f, 1920.0f);
}

}  // namespace app
