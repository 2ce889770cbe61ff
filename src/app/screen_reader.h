// ScreenReader: what a player can see of the game: items on the belt, the widgets shown, the bars.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/shared/metal_type.h"

namespace content {
class GameAssets;
}
namespace engine {
class Component;
class SceneObject;
class World;
}  // namespace engine
namespace game {
class ItemController;
class UiController;
}  // namespace game

namespace app {

struct VisibleItem {
  engine::Ref<game::ItemController> item;
  engine::Vec2 point;  // screen pixels, origin bottom-left
  game::MetalType metal = game::MetalType::Copper;
  float kilograms = 0.0f;  // the kind's weight in the catalogue, which a player learns
  bool inFlight = false;   // thrown and still moving
};

class ScreenReader {
 public:
  ScreenReader(engine::World& world, content::GameAssets& assets) : world_(world), assets_(assets) {}

  // Items riding the belt whose pivot is on screen, not under a widget, where a tap reaches them.
  std::vector<VisibleItem> ItemsOnBelt() const;
  // The same items, some perhaps under a widget: a bot that wants one of them asks UnderWidget()
  // of that one alone, since each question searches the whole widget tree.
  std::vector<VisibleItem> ItemsOnBeltInView() const;
  bool UnderWidget(const engine::Vec2& point) const;
  // Items lying in the basket, and thrown ones still in the air, by the metal colour and shape a
  // player sees; one that came to rest elsewhere is not counted.
  std::vector<VisibleItem> ItemsThrown() const;

  game::UiController* Ui() const;
  static bool Shown(const engine::SceneObject* widget);
  static bool Shown(const engine::Component* widget);
  // The centre of a widget's rectangle on screen.
  static engine::Vec2 CentreOf(const engine::SceneObject& widget);
  static engine::Vec2 CentreOf(const engine::Component& widget);
  // How far a bar is filled, 0 to 1, as drawn: a slider's position or its "Fill" image.
  static float BarValue(const engine::Component& bar);
  // The hammer bar's marker, 0 to 1.
  float HammerMarker() const;
  engine::Vec2 ScreenSize() const;

 private:
  std::vector<VisibleItem> Items(bool onBelt) const;

  engine::World& world_;
  content::GameAssets& assets_;
};

}  // namespace app
