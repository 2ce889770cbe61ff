// The molten metal in the vessel: its clamped level, surface, slosh limits, spill and stream clean-up.
#include "game/forge/mug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/app/headless_runtime.h"
#include "engine/core/world.h"
#include "engine/render/particle_simulation_system.h"
#include "engine/render/particle_system.h"

namespace game {
namespace {

using engine::Vec3;

// Tips a Mug in a headless world and follows its level, its liquid surface and the streams it
// pours. The level setter takes effect at once, while surface, slosh and spilling are checked
// after a runtime step. A stream starts as curParticle under the lip when the vessel tips far
// enough. Tipping back moves it to particlesOnScene, where it fades until the mug destroys it. The
// tests compare those two places with streamsMade to tell a held stream from a new one.
class MugTest : public ::testing::Test {
 protected:
  MugTest() {
    world.Build([&] {
      vessel = &world.CreateObject("Vessel");
      liquid = &world.CreateObject("Liquid", vessel);
      lip = &world.CreateObject("Lip", vessel);
      river = &world.CreateObject("River");
      // Starts inactive, so a river that is active later was switched on by the mug.
      river->SetActive(false);
      mug = &vessel->AddComponent<Mug>();
      mug->mLiquid = liquid;
      mug->spillPosition = lip;
      mug->spillRiver = river;
      // The mug calls this for each new stream and passes the object to furnish. At 50 particles
      // per second living 0.5 s, a steady stream holds about 25.
      mug->spillParticle = [this](engine::SceneObject& root) {
        ++streamsMade;
        auto& stream = root.AddComponent<engine::ParticleSystem>();
        stream.settings.rateOverTime = 50.0f;
        stream.settings.startLifetime = 0.5f;
      };
    });
  }

  // Tips the vessel so that its forward axis lies `degrees` from straight down.
  void TipTo(float degrees) { vessel->transform().SetLocalEulerAngles({90.0f - degrees, 0.0f, 0.0f}); }

  engine::World world;
  engine::ParticleSimulationSystem& particles = world.AddSystem<engine::ParticleSimulationSystem>();
  engine::HeadlessRuntime runtime{world};
  engine::SceneObject* vessel = nullptr;
  engine::SceneObject* liquid = nullptr;
  engine::SceneObject* lip = nullptr;
  engine::SceneObject* river = nullptr;
  Mug* mug = nullptr;
  int streamsMade = 0;
};

TEST_F(MugTest, LevelIsClampedToZeroToOneHundred) {
  for (const auto& [written, stored] : {std::pair{150.0f, 100.0f}, {-3.0f, 0.0f}, {42.5f, 42.5f}, {100.0f, 100.0f}}) {
    mug->SetMagmaLevel(written);
    EXPECT_EQ(mug->MagmaLevel(), stored) << written;
  }
}

// Height is 0.15 + 0.4 * level / 100 and scale is 0.75 + 0.15 * level / 100, so level 50 gives
// 0.35 and 0.825. The sideways offset of the liquid must survive the update.
TEST_F(MugTest, SurfaceRisesAndWidensInProportionToTheLevel) {
  liquid->transform().SetLocalPosition({0.1f, 0.0f, -0.2f});
  for (const auto& [level, height, scale] :
       {std::tuple{0.0f, 0.15f, 0.75f}, {50.0f, 0.35f, 0.825f}, {100.0f, 0.55f, 0.9f}}) {
    mug->SetMagmaLevel(level);
    runtime.Step();
    const engine::Transform& body = liquid->transform();
    EXPECT_FLOAT_EQ(body.localPosition().y, height) << level;
    EXPECT_FLOAT_EQ(body.localScale().x, scale) << level;
    EXPECT_EQ(body.localScale(), Vec3(body.localScale().x)) << "uniform";
    EXPECT_EQ(body.localPosition().x, 0.1f);
    EXPECT_EQ(body.localPosition().z, -0.2f);
  }
}

TEST_F(MugTest, StreamStartsAtExactlyOneHundredTenDegreesFromStraightDown) {
  for (const auto& [degrees, spills] : {std::pair{90.0f, false}, {109.9f, false}, {110.0f, true}, {135.0f, true}}) {
    TipTo(degrees);
    runtime.Step();
    EXPECT_EQ(static_cast<bool>(mug->curParticle), spills) << degrees;
    EXPECT_EQ(river->activeSelf(), spills) << degrees;
  }
}

TEST_F(MugTest, HoldingTippedPoursOneStreamAndEachTipPoursANewOne) {
  TipTo(135.0f);
  runtime.Steps(20);
  EXPECT_EQ(streamsMade, 1);
  ASSERT_TRUE(mug->curParticle);
  EXPECT_EQ(mug->curParticle->sceneObject().parent(), lip);
  EXPECT_GT(mug->curParticle->particleCount(), 0);

  // Each round retires the current stream and starts another, so three rounds bring the total from
  // 1 to 4. The newest is curParticle and the other three are in the list.
  for (int tip = 0; tip < 3; ++tip) {
    TipTo(90.0f);
    runtime.Step();
    EXPECT_FALSE(mug->curParticle);
    EXPECT_FALSE(river->activeSelf());
    TipTo(135.0f);
    runtime.Step();
  }
  EXPECT_EQ(streamsMade, 4);
  EXPECT_EQ(mug->particlesOnScene.size(), 3u) << "the retired streams still fade";
}

TEST_F(MugTest, RetiredStreamIsDestroyedOnTheFrameAfterItsLastParticleDies) {
  TipTo(135.0f);
  runtime.Steps(5);
  // Keeps hold of the stream after the mug has dropped it from curParticle. The reference turns
  // false once the stream is destroyed.
  const engine::Ref<engine::ParticleSystem> stream = mug->curParticle;
  TipTo(90.0f);
  runtime.Step();
  ASSERT_EQ(mug->particlesOnScene.size(), 1u);
  EXPECT_FALSE(stream->IsEmitting());
  ASSERT_TRUE(runtime.RunUntil([&] { return stream->particleCount() == 0; }, 2.0));
  EXPECT_TRUE(stream) << "still there on the frame its count reached 0";
  runtime.Step();
  EXPECT_FALSE(stream);
  EXPECT_TRUE(mug->particlesOnScene.empty());
}

TEST_F(MugTest, FinishedStreamsAreDestroyedOnePerFrameInListOrder) {
  std::vector<engine::Ref<engine::ParticleSystem>> finished;
  for (int i = 0; i < 2; ++i) {
    auto& stream = world.CreateObject("Old", lip).AddComponent<engine::ParticleSystem>();
    // With nothing playing and no particles, this stream counts as finished from the start.
    stream.settings.playOnAwake = false;
    finished.emplace_back(stream);
  }
  auto& fading = world.CreateObject("Fading", lip).AddComponent<engine::ParticleSystem>();
  fading.settings.startLifetime = 100.0f;
  fading.Emit(1);
  // The fading stream goes first to show that it does not hold up the finished ones behind it.
  mug->particlesOnScene = {engine::Ref<engine::ParticleSystem>(fading), finished[0], finished[1]};
  runtime.Step();
  EXPECT_FALSE(finished[0]);
  EXPECT_TRUE(finished[1]);
  runtime.Step();
  EXPECT_FALSE(finished[1]);
  runtime.Steps(3);
  ASSERT_EQ(mug->particlesOnScene.size(), 1u) << "a stream still fading stays";
  EXPECT_EQ(mug->particlesOnScene.front().Get(), &fading);
}

TEST_F(MugTest, LiquidTurnsTowardsLevelAtSixtyDegreesPerSecondAndLeansAtMostTwentyFive) {
  struct Case {
    float vesselPitch;
    int frames;
    float liquidPitch;
  };
  // The liquid starts aligned with the vessel; level is the vessel's tilt undone.
  for (const Case& c : {Case{45, 10, 348}, Case{45, 50, 335}, Case{-45, 10, 12}, Case{-45, 50, 25}, Case{40, 100, 335},
                        Case{-40, 100, 25}, Case{-20, 100, 20}}) {
    liquid->transform().SetLocalRotation(engine::math::kIdentity);
    vessel->transform().SetLocalEulerAngles({c.vesselPitch, 0.0f, 0.0f});
    runtime.Steps(c.frames);
    const Vec3 euler = liquid->transform().localEulerAngles();
    EXPECT_NEAR(euler.x, c.liquidPitch, 1e-2f) << c.vesselPitch << " after " << c.frames;
    // Folds an angle just below 360 to just below 0, so that both sides of zero pass.
    EXPECT_NEAR(std::remainder(euler.z, 360.0f), 0.0f, 1e-2f);
  }
}

}  // namespace
}  // namespace game
