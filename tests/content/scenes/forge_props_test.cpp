// The forge built from its real templates: dark and empty at start, then burning, filling and pouring.
#include "content/scenes/forge_props.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "content/game_assets.h"
#include "engine/app/headless_runtime.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/gl_test_window.h"
#include "engine/render/particle_simulation_system.h"
#include "engine/render/particle_system.h"
#include "game/forge/bucket_controller.h"
#include "game/forge/fireplace_behavior.h"
#include "game/forge/mug.h"
#include "support/game_systems.h"
#include "support/test_assets.h"

namespace content {
namespace {

using engine::Vec3;

// Builds only the forge, without a level around it, and drives it through the bucket, fireplace
// and mug held in props. Assets and layout are declared before the world and so outlive it, and
// the forge is built in the constructor body, once all of them exist.
class ForgePropsTest : public ::testing::Test {
 protected:
  ForgePropsTest() {
    engine::Log::SetConsoleEnabled(false);
    testing::AddGameSystems(world);
    props = BuildForgeProps(world, world.CreateObject("FirstLevel"), *assets, layout);
  }
  ~ForgePropsTest() override {
    world.DestroyAll();
    engine::Log::SetConsoleEnabled(true);
  }
  // A missing child is recorded as a failure, and the parent is returned in its place so that the
  // reference stays valid and the test can run on.
  engine::SceneObject& Child(engine::SceneObject& parent, const char* name) const {
    engine::SceneObject* child = parent.FindChild(name);
    EXPECT_NE(child, nullptr) << name;
    return child ? *child : parent;
  }
  engine::SceneObject& Liquid() const { return Child(props.bucket->sceneObject(), "Liquid"); }

  engine::LogCapture log;
  std::unique_ptr<GameAssets> assets = testing::TestAssets();
  ForgeLayout layout;
  engine::World world;
  engine::HeadlessRuntime runtime{world};
  ForgeProps props;
};

TEST_F(ForgePropsTest, StartsWithTheFurnaceDarkAndTheBucketEmptyInItsPit) {
  ASSERT_TRUE(props.furnace && props.fireplace && props.bucket && props.mug && props.hangingPoint);
  runtime.Steps(3);
  EXPECT_TRUE(props.furnace->activeInHierarchy()) << "the hearth is always shown";
  EXPECT_FALSE(props.fireplace->sceneObject().activeSelf()) << "lit only for melting";
  EXPECT_EQ(assets->currentSingleScriptsContainer.BucketController.Get(), props.bucket);
  EXPECT_EQ(props.bucket->GetComponent<game::Mug>(), props.mug) << "the Mug tilts with the bucket";
  EXPECT_FALSE(Liquid().activeSelf());
  EXPECT_FALSE(props.mug->curParticle);
  EXPECT_NEAR(props.bucket->transform().position().x, layout.furnace.x, 1e-5f);
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(ForgePropsTest, FurnaceBurnsAfterATickAndDiesOutAfterItsInterval) {
  // Switching the object on does not light it: no particle may appear until EnableParticles is
  // called.
  props.fireplace->sceneObject().SetActive(true);
  runtime.Steps(5);
  EXPECT_EQ(props.fireplace->fireParticle->particleCount(), 0);
  props.fireplace->EnableParticles();
  runtime.Steps(10);
  EXPECT_GT(props.fireplace->fireParticle->particleCount(), 0);
  EXPECT_GT(props.fireplace->smokeParticle->particleCount(), 0);
  // The fire rises out of the pit, the smoke from the chimney top above it.
  for (const engine::ParticleSystem* effect :
       {props.fireplace->fireParticle.Get(), props.fireplace->smokeParticle.Get()}) {
    for (const engine::Particle& particle : effect->particles()) {
      // Measured in world space, since a particle's own position is relative to its effect.
      EXPECT_GE(effect->WorldPosition(particle).y, layout.furnace.y + 0.4f);
    }
  }
  // With the ten steps already run, this passes the end of the interval. Only emission is checked,
  // as particles born late may still be fading.
  runtime.RunFor(layout.fireInterval);
  EXPECT_FALSE(props.fireplace->fireParticle->IsEmitting());
  EXPECT_FALSE(props.fireplace->smokeParticle->IsEmitting());
}

TEST_F(ForgePropsTest, FullBucketTiltedAtTheHangingPointPoursOntoTheMouldMouth) {
  props.bucket->ChangeLava(100.0f);
  EXPECT_TRUE(Liquid().activeSelf());
  runtime.RunFor(1.6);
  // The level rises over time, unlike the liquid, which shows at once; after 1.6 s it must be
  // exactly 100, not just close.
  EXPECT_EQ(props.mug->MagmaLevel(), 100.0f);
  EXPECT_FALSE(props.mug->curParticle) << "upright, nothing spills";

  props.bucket->MakeRotateByPlayer();
  runtime.RunFor(0.6);
  // Compared exactly, so the swing has to end on the hanging point itself and not merely near it.
  EXPECT_EQ(props.bucket->transform().position(), props.hangingPoint->transform().position());
  const Vec3 lip = Child(props.bucket->sceneObject(), "SpillPosition").transform().position();
  // It is the lip, not the bucket's own origin, that must stand above the mould, so changing the
  // vessel's shape or pitch moves the hanging point too.
  EXPECT_NEAR(glm::distance(lip, layout.pourTarget + Vec3(0.0f, layout.lipAboveMouth, 0.0f)), 0.0f, 1e-4f);
  ASSERT_TRUE(props.mug->curParticle) << "the pour pitch tips the vessel past 110 degrees";
  EXPECT_TRUE(props.mug->spillRiver->activeSelf());
  // Once the drops of the swing have gone, the lowest fall onto the mouth.
  runtime.RunFor(0.7);
  const engine::ParticleSystem& stream = *props.mug->curParticle;
  // Without particles min_element would return the end iterator, which must not be dereferenced
  // below.
  ASSERT_GT(stream.particleCount(), 0);
  const auto& particles = stream.particles();
  const auto lowest = std::min_element(particles.begin(), particles.end(),
                                       [](const auto& a, const auto& b) { return a.position.y < b.position.y; });
  const Vec3 drop = stream.WorldPosition(*lowest);
  EXPECT_LT(drop.y, lip.y - 0.5f);
  // Height is set to zero on both sides, leaving only the horizontal distance from the mouth.
  EXPECT_LT(glm::distance(Vec3(drop.x, 0, drop.z), Vec3(layout.pourTarget.x, 0, layout.pourTarget.z)), 0.5f);

  // This reference is kept to follow the stream after the pour; it turns false once the stream has
  // been destroyed.
  const engine::Ref<engine::ParticleSystem> poured = props.mug->curParticle;
  props.bucket->StopRotateByPlayer();
  runtime.RunFor(0.6);
  EXPECT_EQ(props.bucket->transform().position(), props.bucket->startPosition);
  EXPECT_FALSE(props.mug->spillRiver->activeSelf());
  // The river is already off, but drops in the air need this extra second before the stream can be
  // removed.
  runtime.RunFor(1.0);
  EXPECT_FALSE(poured) << "the finished stream is cleaned up";
  EXPECT_TRUE(props.mug->particlesOnScene.empty());
}

// A picture of the furnace burning and the bucket pouring, for the eye; written to the build folder.
struct ForgePictureTest : engine::testing::GlWindowFixture {
  void SetUp() override { OpenWindow(480, 320); }
};

TEST_F(ForgePictureTest, FurnaceBurningAndBucketPouringShowGlowingPixels) {
  world.AddSystem<engine::ParticleSimulationSystem>();
  std::unique_ptr<GameAssets> assets = testing::TestAssets();
  const ForgeProps props = BuildForgeProps(world, world.CreateObject("FirstLevel"), *assets);
  camera->transform().SetPosition({-9.5f, 4.5f, 2.5f});
  // The view direction is the target minus the eye, so the eye position here must match the one
  // set in the line above.
  camera->transform().SetRotation(engine::math::LookRotation(Vec3(-10.0f, 1.2f, -5.0f) - Vec3(-9.5f, 4.5f, 2.5f)));
  props.fireplace->sceneObject().SetActive(true);
  props.bucket->ChangeLava(100.0f);
  props.bucket->MakeRotateByPlayer();
  for (int frame = 0; frame < 60; ++frame) {
    // Lit again at frames 0, 15, 30 and 45, so the fire is still burning when the picture is
    // taken.
    if (frame % 15 == 0) props.fireplace->EnableParticles();
    Frame();
  }
  const engine::RgbaImage picture = Frame();
  int glowing = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const auto pixel = picture.At(x, y);
      // Orange means strong red, some green and little blue: (255, 140, 30) counts, while white
      // (255, 255, 255) fails on blue.
      if (pixel[0] > 200 && pixel[1] > 80 && pixel[2] < 120) ++glowing;
    }
  }
  EXPECT_GT(glowing, 200) << "fire, lava and stream glow orange";
  // Without the variable no file is written, and the pixel count above remains the whole test.
  if (const char* folder = std::getenv("SCRAPCAST_BINARY_DIR")) {
    std::string error;
    EXPECT_TRUE(picture.WritePng((std::filesystem::path(folder) / "forge_pouring.png").string(), error)) << error;
  }
  // Assets is local to this test while the world belongs to the fixture, so the objects must go
  // before the function returns.
  world.DestroyAll();
}

}  // namespace
}  // namespace content
