// Breaking the mould: the pieces thrown and vanishing, one statuette and the pedestal shown, once.
#include "game/prize/container_controller.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/app/headless_runtime.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "game/prize/container_part.h"
#include "game/prize/oscar_controller.h"
#include "support/game_systems.h"

namespace game {
namespace {

using engine::Vec3;

// Builds moulds from loose parts, breaks them and steps the world by hand to watch the result. The
// fixture makes one mould with three pieces and three statuettes, and tests that need another
// shape call BuildMould again in the same world. A break frees the pieces, picks one statuette as
// the prize and shows the pedestal. Time passes only through the runtime's steps, so anything
// checked before a step is the direct effect of the call.
class MouldTest : public ::testing::Test {
 protected:
  MouldTest() {
    engine::Log::SetConsoleEnabled(false);
    content::testing::AddGameSystems(world);
    mould = &BuildMould({{1.0f, 1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}, {0.0f, 2.0f, 0.0f}}, 3);
  }
  ~MouldTest() override {
    // The objects go while the console is still silenced, so whatever they log on the way out
    // stays off the test output.
    world.DestroyAll();
    engine::Log::SetConsoleEnabled(true);
  }

  // A mould at the origin with a kinematic box piece at each offset and `statuettes` candidates.
  ContainerController& BuildMould(const std::vector<Vec3>& pieces, int statuettes) {
    ContainerController* built = nullptr;
    // The callback hands its result out through the pointer, which is read as soon as Build
    // returns.
    world.Build([&] { built = &AuthorMould(pieces, statuettes); });
    return *built;
  }
  ContainerController& AuthorMould(const std::vector<Vec3>& pieces, int statuettes) {
    engine::SceneObject& root = world.CreateObject("Mould");
    auto& container = root.AddComponent<ContainerController>();
    for (const Vec3& offset : pieces) {
      engine::SceneObject& piece = world.CreateObject("Piece", &root);
      piece.transform().SetPosition(offset);
      piece.AddComponent<engine::BoxCollider>(Vec3(0.5f));
      // A kinematic piece holds its place until the blow, so any later movement comes from the
      // break.
      piece.AddComponent<engine::RigidBody>().SetIsKinematic(true);
      // The piece's collider and body are added before its part, and the tests later read the
      // part's rigidbody, which nothing here assigns.
      container.containerParts.emplace_back(&piece.AddComponent<ContainerPart>());
    }
    for (int i = 0; i < statuettes; ++i) {
      engine::SceneObject& statuette = world.CreateObject("Statuette", &root);
      statuette.AddComponent<OscarController>().material = std::make_shared<engine::Material>("lit");
      // Statuettes and pedestal start hidden, so an active one after the break was shown by the
      // break.
      statuette.SetActive(false);
      container.oscarControllers.emplace_back(statuette.GetComponent<OscarController>());
    }
    engine::SceneObject& pedestal = world.CreateObject("Pedestal", &root);
    pedestal.SetActive(false);
    container.postament = &pedestal;
    return container;
  }
  int ActiveStatuettes(const ContainerController& container) const {
    int active = 0;
    for (const auto& statuette : container.oscarControllers) active += statuette->sceneObject().activeSelf() ? 1 : 0;
    return active;
  }

  // The runtime refers to the world, so the world has to be declared first and outlive it.
  engine::World world;
  engine::HeadlessRuntime runtime{world};
  ContainerController* mould = nullptr;
};

TEST_F(MouldTest, BreakingThrowsEveryPieceAwayFromTheMouldAndShowsOneStatuetteOnThePedestal) {
  mould->BrokeContainer();
  EXPECT_EQ(ActiveStatuettes(*mould), 1);
  EXPECT_TRUE(mould->postament->activeSelf());
  EXPECT_TRUE(mould->Prize()->sceneObject().activeSelf());
  std::vector<Vec3> before;
  for (const auto& part : mould->containerParts) {
    EXPECT_FALSE(part->rigidbody->IsKinematic());
    // The start positions are read after the break but before the first step, while the pieces
    // have not yet moved.
    before.push_back(part->transform().position());
  }
  runtime.Steps(10);
  for (std::size_t i = 0; i < before.size(); ++i) {
    const Vec3 moved = mould->containerParts[i]->transform().position() - before[i];
    // The mould stands at the origin, so a piece's start position is also its direction from the
    // centre. A positive dot product means the piece moved outwards even if it also fell: from (1,
    // 1, 0), a move of (0.1, -0.02, 0) gives 0.08.
    EXPECT_GT(glm::dot(moved, before[i]), 0.0f) << "piece " << i << " flies away from the centre";
  }
}

TEST_F(MouldTest, EveryPieceVanishesThreeSecondsAfterTheBlowWhetherOrNotAtRest) {
  mould->BrokeContainer();
  // A step lasts 0.02 s, so three seconds are 150 steps. After 149 the pieces must still be there,
  // and the next one removes them.
  runtime.Steps(149);
  for (const auto& part : mould->containerParts) EXPECT_TRUE(part->sceneObject().activeSelf());
  runtime.Step();
  for (const auto& part : mould->containerParts) EXPECT_FALSE(part->sceneObject().activeSelf());
  EXPECT_TRUE(mould->postament->activeSelf()) << "the pedestal and the prize stay";
  EXPECT_EQ(ActiveStatuettes(*mould), 1);
}

TEST_F(MouldTest, ASecondBreakRevealsNoFurtherStatuette) {
  mould->BrokeContainer();
  OscarController* prize = mould->Prize();
  // Ten repeats make a fresh draw hard to miss: with three candidates, landing on the same one ten
  // times has a chance of 1 in 59049.
  for (int i = 0; i < 10; ++i) mould->BrokeContainer();
  EXPECT_EQ(ActiveStatuettes(*mould), 1);
  EXPECT_EQ(mould->Prize(), prize);
}

TEST_F(MouldTest, WithoutCandidateStatuettesTheMouldStillBreaksAndThePrizeIsSkipped) {
  // The capture starts before the mould is built, so the single expected line covers building and
  // breaking together.
  engine::LogCapture log;
  ContainerController& empty = BuildMould({{0.0f, 1.0f, 1.0f}}, 0);
  empty.BrokeContainer();
  EXPECT_EQ(empty.Prize(), nullptr);
  EXPECT_FALSE(empty.containerParts.front()->rigidbody->IsKinematic());
  EXPECT_TRUE(empty.postament->activeSelf());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines().front().find("no candidate statuette"), std::string::npos);
}

TEST_F(MouldTest, OverManyLevelsEveryCandidateIsChosenAboutEquallyOften) {
  // A fixed seed makes the 600 draws the same on every run.
  engine::Random::Seed(5);
  constexpr int kLevels = 600;
  std::map<int, int> chosen;
  for (int level = 0; level < kLevels; ++level) {
    ContainerController& container = BuildMould({}, 3);
    container.BrokeContainer();
    for (int i = 0; i < 3; ++i) {
      // The prize is identified by address. A candidate that is not drawn even once still gets a
      // count of 0 from the map below and fails the check.
      if (container.oscarControllers[static_cast<std::size_t>(i)].Get() == container.Prize()) ++chosen[i];
    }
    // The mould is removed before the next level, so 600 of them do not pile up in the world.
    world.Destroy(container.sceneObject());
    runtime.Step();
  }
  // An even draw gives 200 each with a standard deviation of about 11.5, so 40 either way allows
  // chance but catches a favoured candidate.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(chosen[i], kLevels / 3, 40) << "statuette " << i;
}

}  // namespace
}  // namespace game
