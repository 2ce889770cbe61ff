// UiSystem: the world's screen size, its canvases, and the routing of pointer events to widgets.
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/screen_rect.h"

namespace engine {
namespace {

bool CatchesPointerAt(const SceneObject& object, const Vec2& position) {
  const auto* rect = object.GetComponent<ScreenRect>();
  if (rect == nullptr) return false;
  const auto graphics = object.GetComponents<Graphic>();
  const bool target =
      std::any_of(graphics.begin(), graphics.end(), [](const Graphic* g) { return g->CatchesPointer(); });
  return target && rect->screenRect().Contains(position);
}

// The topmost hit in the subtree: later children over earlier ones, children over their parent.
// A nested canvas is searched on its own, not as part of its parent's tree.
SceneObject* TopmostIn(SceneObject& object, const Vec2& position) {
  if (!object.activeSelf()) return nullptr;
  const auto& children = object.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if ((*it)->GetComponent<Canvas>() != nullptr) continue;
    if (SceneObject* hit = TopmostIn(**it, position)) return hit;
  }
  return CatchesPointerAt(object, position) ? &object : nullptr;
}

template <class Handler>
bool IsLive(Handler* handler) {
  const auto* component = dynamic_cast<const Component*>(handler);
  return component != nullptr && component->IsActiveAndEnabled();
}

// The nearest object, from `from` up through its parents, with a live handler of this kind.
template <class Handler>
SceneObject* NearestWith(SceneObject* from) {
  for (SceneObject* at = from; at != nullptr; at = at->parent()) {
    const auto handlers = at->GetComponents<Handler>();
    if (std::any_of(handlers.begin(), handlers.end(), IsLive<Handler>)) return at;
  }
  return nullptr;
}

// Calls every live handler of the object; handlers may deactivate or destroy one another meanwhile.
template <class Handler, class Call>
void Deliver(const Ref<SceneObject>& target, Call call) {
  SceneObject* object = target.Get();
  if (object == nullptr) return;
  std::vector<Ref<Handler>> handlers;
  for (Handler* handler : object->GetComponents<Handler>()) handlers.emplace_back(handler);
  for (const Ref<Handler>& handler : handlers) {
    Handler* live = handler.Get();
    if (live != nullptr && IsLive(live)) call(*live);
  }
}

const char* ActionName(PointerPhase phase) {
  switch (phase) {
    case PointerPhase::Press:
      return "down";
    case PointerPhase::Drag:
      return "move";
    case PointerPhase::Release:
      return "up";
  }
  return "?";
}

}  // namespace

UiSystem::UiSystem(World& world) : WorldSystem(world) {}

void UiSystem::SetScreenSize(const Vec2& pixels) { screenSize_ = glm::max(pixels, Vec2(0.0f, 0.0f)); }

void UiSystem::QueuePointer(const PointerEvent& event) { queue_.push_back(event); }

void UiSystem::Press(const Vec2& position, int id) { QueuePointer({id, PointerPhase::Press, position}); }

void UiSystem::Drag(const Vec2& position, int id) { QueuePointer({id, PointerPhase::Drag, position}); }

void UiSystem::Release(const Vec2& position, int id) { QueuePointer({id, PointerPhase::Release, position}); }

void UiSystem::Click(const Vec2& position, int id) {
  Press(position, id);
  Release(position, id);
}

SceneObject* UiSystem::Raycast(const Vec2& position) const {
  std::vector<Canvas*> order;
  for (const Ref<Canvas>& canvas : canvases_) {
    if (Canvas* live = canvas.Get(); live != nullptr && live->IsActiveAndEnabled()) order.push_back(live);
  }
  // Registration order is bottom to top; search the top first.
  std::reverse(order.begin(), order.end());
  std::stable_sort(order.begin(), order.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  for (Canvas* canvas : order) {
    if (SceneObject* hit = TopmostIn(canvas->sceneObject(), position)) return hit;
  }
  return nullptr;
}

void UiSystem::DispatchQueued() {
  // Events queued by the handlers themselves wait for the next frame.
  std::vector<PointerEvent> events;
  events.swap(queue_);
  for (const PointerEvent& event : events) {
    Record(event);
    Route(event);
  }
}

void UiSystem::Record(const PointerEvent& event) const {
  if (!Trace::HasSinks()) return;
  // Before the frame's steps: the count of steps run so far is the step the event comes before.
  Trace::Emit("input", {{"action", ActionName(event.phase)},
                        {"pointer", event.id},
                        {"x", event.position.x},
                        {"y", event.position.y},
                        {"width", screenSize_.x},
                        {"height", screenSize_.y},
                        {"step", world().clock().physicsStepCount}});
}

void UiSystem::Register(Canvas& canvas) {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.emplace_back(canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
  std::erase_if(canvases_, [&canvas](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void UiSystem::Route(const PointerEvent& event) {
  switch (event.phase) {
    case PointerPhase::Press:
      RoutePress(event);
      return;
    case PointerPhase::Drag:
      RouteDrag(event);
      return;
    case PointerPhase::Release:
      RouteRelease(event);
      return;
  }
}

UiSystem::Gesture* UiSystem::FindGesture(int id) {
  const auto it = std::find_if(gestures_.begin(), gestures_.end(), [id](const Gesture& g) { return g.id == id; });
  return it != gestures_.end() ? &*it : nullptr;
}

void UiSystem::RoutePress(const PointerEvent& event) {
  // A press we never saw released (a lost window focus, a dropped event) ends where the new one is.
  if (FindGesture(event.id) != nullptr) RouteRelease({event.id, PointerPhase::Release, event.position});

  SceneObject* hit = Raycast(event.position);
  if (hit == nullptr) {
    gestures_.push_back({event.id, true, {}, {}, {}});
    playArea_.onPress.Fire(event);
    return;
  }
  gestures_.push_back({event.id, false, NearestWith<IPointerUpHandler>(hit), NearestWith<IDragHandler>(hit),
                       NearestWith<IPointerClickHandler>(hit)});
  Deliver<IPointerDownHandler>(NearestWith<IPointerDownHandler>(hit),
                               [&event](IPointerDownHandler& h) { h.OnPointerDown(event); });
}

void UiSystem::RouteDrag(const PointerEvent& event) {
  const Gesture* gesture = FindGesture(event.id);
  if (gesture == nullptr) return;
  if (gesture->toPlayArea) {
    playArea_.onDrag.Fire(event);
    return;
  }
  Deliver<IDragHandler>(gesture->dragTarget, [&event](IDragHandler& h) { h.OnDrag(event); });
}

void UiSystem::RouteRelease(const PointerEvent& event) {
  const Gesture* found = FindGesture(event.id);
  if (found == nullptr) return;
  const Gesture gesture = *found;
  std::erase_if(gestures_, [&event](const Gesture& g) { return g.id == event.id; });
  if (gesture.toPlayArea) {
    playArea_.onRelease.Fire(event);
    return;
  }
  Deliver<IPointerUpHandler>(gesture.upTarget, [&event](IPointerUpHandler& h) { h.OnPointerUp(event); });
  if (!gesture.clickTarget) return;
  SceneObject* hit = Raycast(event.position);
  if (hit == nullptr || NearestWith<IPointerClickHandler>(hit) != gesture.clickTarget.Get()) return;
  Deliver<IPointerClickHandler>(gesture.clickTarget, [&event](IPointerClickHandler& h) { h.OnPointerClick(event); });
}

}  // namespace engine
