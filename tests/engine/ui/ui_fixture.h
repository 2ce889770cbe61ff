// A headless world with a UI system and a canvas, and helpers that build widgets on it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/headless_runtime.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Writes down every pointer event it receives, as "down", "up", "drag" or "click".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IDragHandler,
                        public IPointerClickHandler {
 public:
  void OnPointerDown(const PointerEvent& event) override { Record("down", event); }
  void OnPointerUp(const PointerEvent& event) override { Record("up", event); }
  void OnDrag(const PointerEvent& event) override { Record("drag", event); }
  void OnPointerClick(const PointerEvent& event) override { Record("click", event); }

  std::vector<std::string> received;
  std::vector<PointerEvent> events;

 private:
  void Record(const char* what, const PointerEvent& event) {
    received.emplace_back(what);
    events.push_back(event);
  }
};

class UiFixture : public ::testing::Test {
 protected:
  // A 540 x 960 screen: half the reference resolution, so reference lengths halve on screen.
  UiFixture() {
    ui.SetScreenSize({540.0f, 960.0f});
    canvas = &world.CreateObject("canvas").AddComponent<Canvas>();
  }

  // A rect anchored at the parent's bottom-left corner with its own bottom-left at `position`.
  SceneObject& Panel(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    SceneObject& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<ScreenRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
  }
  // A panel with an Image (a raycast target) and a recorder.
  PointerRecorder& Widget(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    SceneObject& object = Panel(parent, name, position, size);
    object.AddComponent<Image>();
    return object.AddComponent<PointerRecorder>();
  }
  SceneObject& root() { return canvas->sceneObject(); }

  World world;
  UiSystem& ui = world.AddSystem<UiSystem>();
  HeadlessRuntime runtime{world};
  Canvas* canvas = nullptr;
};

}  // namespace engine
