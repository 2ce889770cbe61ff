// UiSystem: the world's screen size, its canvases, and the routing of pointer events to widgets.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world_system.h"
#include "engine/ui/play_area.h"
#include "engine/ui/pointer_event.h"

namespace engine {

class Canvas;
class SceneObject;

// Add it with world.AddSystem<UiSystem>() before the canvases are enabled. Events queued with
// QueuePointer (by the windowed runtime, the bot or a test) are routed at the start of the next
// frame, in the order queued:
// - Press: the topmost widget under the pointer is found (Raycast). From it up through its parents,
//   the nearest object with an IPointerDownHandler gets OnPointerDown, and the nearest objects with
//   an IPointerUpHandler, IDragHandler and IPointerClickHandler become the gesture's targets. If no
//   widget is hit, the press goes to playArea() and so do the gesture's drags and release.
// - Drag: OnDrag of the gesture's drag target.
// - Release: OnPointerUp of its up target, then OnPointerClick of its click target if the release
//   lands on that same target.
// Every routed event goes into the trace as an `input` event with the screen size and the count of
// physics steps run before it, whatever queued it. A drag or release without a press is ignored; a new press of a
// pointer still held releases the old gesture first. Targets that were destroyed, deactivated or disabled meanwhile get
// nothing.
class UiSystem : public WorldSystem {
 public:
  explicit UiSystem(World& world);

  // Screen size in pixels; set by the runtime at start and whenever the window changes size.
  void SetScreenSize(const Vec2& pixels);
  Vec2 screenSize() const { return screenSize_; }

  void QueuePointer(const PointerEvent& event);
  // Conveniences that queue events of pointer `id`.
  void Press(const Vec2& position, int id = 0);
  void Drag(const Vec2& position, int id = 0);
  void Release(const Vec2& position, int id = 0);
  // A press and a release at the same point, routed in the same frame.
  void Click(const Vec2& position, int id = 0);
  int QueuedEventCount() const { return static_cast<int>(queue_.size()); }

  PlayArea& playArea() { return playArea_; }

  // The topmost widget at `position` that catches the pointer, or none. On top: canvases of higher
  // sortingOrder (then later enabled), and within a canvas later siblings and children over
  // earlier ones. Only objects active in the scene, with a ScreenRect containing the point and a
  // raycast-target Graphic, are hit.
  SceneObject* Raycast(const Vec2& position) const;

  // Routes the queued events now; BeginFrame does this each frame.
  void DispatchQueued();

  void BeginFrame() override { DispatchQueued(); }

 private:
  friend class Canvas;

  struct Gesture {
    int id = 0;
    bool toPlayArea = false;
    Ref<SceneObject> upTarget;
    Ref<SceneObject> dragTarget;
    Ref<SceneObject> clickTarget;
  };

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void Record(const PointerEvent& event) const;
  void Route(const PointerEvent& event);
  void RoutePress(const PointerEvent& event);
  void RouteDrag(const PointerEvent& event);
  void RouteRelease(const PointerEvent& event);
  Gesture* FindGesture(int id);

  Vec2 screenSize_{1080.0f, 1920.0f};
  std::vector<Ref<Canvas>> canvases_;
  std::vector<PointerEvent> queue_;
  std::vector<Gesture> gestures_;
  PlayArea playArea_;
};

}  // namespace engine
