// A small offscreen window with a GL ES context and an attached RenderSystem, for screenshot tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/app/windowed_runtime.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace engine::testing {

// A portrait phone at a seventh of its size keeps software rendering fast.
constexpr int kTestWidth = 160;
constexpr int kTestHeight = 284;

struct GlWindowFixture : ::testing::Test {
  World world;
  UiSystem& ui = world.AddSystem<UiSystem>();
  RenderSystem& render = world.AddSystem<RenderSystem>();
  std::unique_ptr<WindowedRuntime> runtime;
  Camera* camera = nullptr;

  // Without `attach`, the renderer waits for the runtime's Run to attach it.
  void OpenWindow(int width = kTestWidth, int height = kTestHeight, bool attach = true) {
    std::string error;
    // The tests see the whole look; the light look's own tests ask for it.
    render.quality = RenderQuality::Full;
    runtime = WindowedRuntime::Open(world, {"render test", width, height}, error);
    ASSERT_TRUE(runtime) << error;
    if (attach) {
      ASSERT_TRUE(render.AttachContext(error)) << error;
    }
    ui.SetScreenSize(Vec2(runtime->screenSize()));
    // At the origin, looking along +z.
    camera = &world.CreateObject("camera").AddComponent<Camera>();
    camera->SetViewportSize(Vec2(runtime->screenSize()));
  }

  void SetUp() override { OpenWindow(); }

  // A mesh at `position` drawn with its own copy of `material`.
  MeshRenderer& AddMesh(std::shared_ptr<Mesh> mesh, const Material& material, const Vec3& position) {
    SceneObject& object = world.CreateObject("mesh");
    object.transform().SetPosition(position);
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterial(std::make_shared<Material>(material));
    return renderer;
  }

  // Runs one frame (which renders) and reads back what it drew.
  RgbaImage Frame() {
    world.RunFrame(kFixedStepMicros);
    return render.ReadPixels();
  }
};

// The 8-bit value GL stores for a colour channel.
inline int Byte(float channel) { return static_cast<int>(channel * 255.0f + 0.5f); }

inline bool IsClearColour(const RgbaImage& image, int x, int y, const Color& clear) {
  const auto pixel = image.At(x, y);
  return std::abs(pixel[0] - Byte(clear.r)) <= 1 && std::abs(pixel[1] - Byte(clear.g)) <= 1 &&
         std::abs(pixel[2] - Byte(clear.b)) <= 1;
}

}  // namespace engine::testing
