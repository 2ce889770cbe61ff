// The prize props as the level scene gets them: their starting states, the hammer's poses over the
// mould, the break, and statuettes that the cutting plane shows whole at -2 and cuts at -1.
#include "content/scenes/prize_props.h"

#include "content/meshes/prize_meshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <set>

#include "content/game_assets.h"
#include "engine/app/headless_runtime.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/prize/container_controller.h"
#include "game/prize/container_part.h"
#include "game/prize/hummer_controller.h"
#include "game/prize/oscar_controller.h"
#include "game/shared/current_single_scripts_container.h"
#include "support/game_systems.h"
#include "support/test_assets.h"

namespace content {
namespace {

// Each test gets a fresh world holding the prize props, switches on the parts it needs and
// advances time in fixed counts of steps through the headless runtime. State is read back through
// the handles in `props`: the mould's controller, the hammer, the pedestal and the statuettes. The
// blow follows one order: activate the mould and hammer, kick, step until the blow lands, drop the
// hammer, break the mould, then step again while the pieces vanish. The last test builds worlds of
// its own, because breaking a mould uses it up and it needs one for each force.
class PrizePropsTest : public ::testing::Test {
 protected:
  PrizePropsTest() {
    // Console logging is a process-wide switch, so the destructor turns it back on for the tests
    // that follow.
    engine::Log::SetConsoleEnabled(false);
    testing::AddGameSystems(world);
    world.Build([this] { props = BuildPrizeProps(world, world.CreateObject("FirstLevel"), *assets); });
  }
  ~PrizePropsTest() override {
    // Runs in the destructor's body, while the assets, the runtime and the props are still alive;
    // the members go only afterwards.
    world.DestroyAll();
    engine::Log::SetConsoleEnabled(true);
  }

  // Declared before the world, and so destroyed after it, because the props are built from a
  // reference to these assets.
  std::unique_ptr<GameAssets> assets = testing::TestAssets();
  engine::World world;
  engine::HeadlessRuntime runtime{world};
  PrizeProps props;
};

TEST_F(PrizePropsTest, EverythingStartsInactiveWithAnIntactMouldOfKinematicPieces) {
  game::ContainerController& mould = *props.containerController;
  EXPECT_FALSE(mould.sceneObject().activeSelf());
  EXPECT_FALSE(props.hummerController->sceneObject().activeSelf());
  EXPECT_FALSE(props.pedestal->activeSelf());
  EXPECT_EQ(mould.postament.Get(), props.pedestal);
  EXPECT_GE(mould.containerParts.size(), 6u);
  // Ties the constant to what was really built: adding or removing a piece without changing
  // kMouldPieceCount fails here.
  EXPECT_EQ(static_cast<int>(mould.containerParts.size()), kMouldPieceCount);
  for (const auto& part : mould.containerParts) {
    EXPECT_TRUE(part->GetComponent<engine::RigidBody>()->IsKinematic()) << part->name();
  }
  // A set of mesh pointers counts distinct meshes, so statuettes that share a mesh count once.
  std::set<const engine::Mesh*> meshes;
  for (game::OscarController* statuette : props.statuettes) {
    EXPECT_FALSE(statuette->sceneObject().activeSelf());
    meshes.insert(statuette->GetComponent<engine::MeshRenderer>()->mesh().get());
  }
  EXPECT_GE(meshes.size(), 3u) << "different statuettes";
  EXPECT_EQ(mould.oscarControllers.size(), props.statuettes.size());
}

TEST_F(PrizePropsTest, TheHammerStrikesDownOntoTheMouldsMouthAndTheBlowBreaksTheMould) {
  props.containerController->sceneObject().SetActive(true);
  game::HummerController& hammer = *props.hummerController;
  hammer.sceneObject().SetActive(true);
  EXPECT_EQ(assets->currentSingleScriptsContainer.HummerController.Get(), &hammer);
  // These are copies taken before the kick, since the hammer itself moves afterwards.
  const engine::Vec3 rest = hammer.transform().position();
  const engine::Vec3 raised = hammer.kickVerticalPosition->transform().position();
  const engine::Vec3 striking = hammer.kickPosition->transform().position();
  EXPECT_GT(raised.y, props.mouldMouth.y) << "the wind-up lifts it over the mould";
  EXPECT_GT(raised.y, rest.y);

  int blows = 0;
  hammer.OnKickWasDone.Add(this, [&blows] { ++blows; });
  hammer.KickEasy();
  runtime.Steps(16);
  // Exactly one: none means the blow takes more than 16 steps, two means it is reported twice.
  ASSERT_EQ(blows, 1);
  // Exact equality, not nearness: the hammer has to finish on the kick position itself.
  EXPECT_EQ(hammer.transform().position(), striking);
  // The head, at the handle's far end, sits on the funnel's rim.
  const engine::Vec3 head = hammer.transform().TransformPoint({1.5f, 0.0f, 0.0f});
  EXPECT_NEAR(head.x, props.mouldMouth.x, 0.1f);
  EXPECT_NEAR(head.z, props.mouldMouth.z, 0.1f);
  // The point 0.37 below the head's centre has to meet the rim, so the centre belongs at the
  // mouth's height plus 0.37, give or take 0.02.
  EXPECT_NEAR(head.y - 0.37f, props.mouldMouth.y, 0.02f);

  runtime.Steps(5);
  hammer.DropHummer();
  props.containerController->BrokeContainer();
  // Asked for after the break, and checked for null because the lines below dereference it.
  game::OscarController* prize = props.containerController->Prize();
  ASSERT_NE(prize, nullptr);
  EXPECT_TRUE(props.pedestal->activeSelf());
  EXPECT_TRUE(prize->oscarParticle->IsPlaying());
  EXPECT_NEAR(prize->transform().position().y, props.statuetteBase.y, 1e-5f);
  // The lid's halves are gone before the camera reaches the statuette; the walls follow later.
  runtime.Steps(51);
  for (const auto& part : props.containerController->containerParts) {
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test: "Lid" followed by anything gives 0, any other name gives npos.
    const bool lid = part->name().rfind("Lid", 0) == 0;
    EXPECT_EQ(part->sceneObject().activeSelf(), !lid) << part->name();
  }
  // That makes 151 steps since the break, by which time the walls have to be gone as well.
  runtime.Steps(100);
  for (const auto& part : props.containerController->containerParts) EXPECT_FALSE(part->sceneObject().activeSelf());
  EXPECT_LT(hammer.transform().position().y, striking.y) << "the dropped hammer fell";
}

// The shader keeps the points p with dot(normal, p) + offset <= 0, in the statuette's own space.
TEST_F(PrizePropsTest, EveryStatuetteFitsTheMouldIsWholeAtOffsetMinusTwoAndCutAtMinusOne) {
  for (game::OscarController* statuette : props.statuettes) {
    const engine::Mesh& mesh = *statuette->GetComponent<engine::MeshRenderer>()->mesh();
    int keptAtHalf = 0;
    for (const engine::Vec3& p : mesh.vertices()) {
      const float side = glm::dot(game::OscarController::kCuttingPlaneNormal, p);
      // Whole at -2 means no vertex lies further than 2 along the normal. At -1 a vertex at 0.4 is
      // kept, since 0.4 - 1 = -0.6, while one at 1.5 is cut away, since 1.5 - 1 = 0.5.
      EXPECT_LE(side - 2.0f, 0.0f) << mesh.name();
      // Inside the mould around it.
      EXPECT_LE(p.y, kStatuetteHeight) << mesh.name();
      EXPECT_LT(std::max(std::fabs(p.x), std::fabs(p.z)), 0.6f) << mesh.name();
      keptAtHalf += side - 1.0f <= 0.0f ? 1 : 0;
    }
    // Together with the next check this puts the count strictly between none and all, so the plane
    // at -1 really passes through the statuette.
    EXPECT_GT(keptAtHalf, 0) << mesh.name();
    EXPECT_LT(keptAtHalf, mesh.vertexCount()) << mesh.name();
    EXPECT_EQ(mesh.Validate(), "") << mesh.name();
  }
}

// Once the pieces have flown apart, none comes down on the statuette or its pedestal while it is
// still shown, at the authored blow or a harder one.
TEST_F(PrizePropsTest, NoPieceOfTheBrokenMouldLandsOnTheStatuette) {
  for (float force : {500.0f, 800.0f}) {
    engine::World stage;
    testing::AddGameSystems(stage);
    engine::HeadlessRuntime steps{stage};
    PrizeProps broken;
    stage.Build([&] { broken = BuildPrizeProps(stage, stage.CreateObject("FirstLevel"), *assets); });
    broken.containerController->sceneObject().SetActive(true);
    // Set before the break, so that the override is in place when the pieces are thrown.
    broken.containerController->explosionForce = force;
    broken.containerController->BrokeContainer();
    const engine::Vec3 base = broken.statuetteBase;
    // Names the first active piece whose position is inside an upright cylinder around the
    // statuette, widened by 0.5 and raised by 0.6 to allow for the piece's own size. There is no
    // lower bound, so a piece lying beside the base counts too; inactive pieces are passed over.
    const auto pieceOverStatuette = [&]() -> std::string {
      for (const auto& part : broken.containerController->containerParts) {
        if (!part->sceneObject().activeSelf()) continue;
        const engine::Vec3 at = part->transform().position();
        const float across = glm::length(engine::Vec2(at.x - base.x, at.z - base.z));
        if (across < kStatuetteRadius + 0.5f && at.y < base.y + kStatuetteHeight + 0.6f) return part->name();
      }
      return "";
    };
    // These steps go unchecked because the pieces start out around the statuette and would be
    // reported at once.
    steps.Steps(40);  // flying out
    // Looks after every single step, 105 times in all, so a piece that only passes through is
    // caught as well.
    for (int step = 40; step < 145; ++step) {
      steps.Step();
      const std::string piece = pieceOverStatuette();
      ASSERT_EQ(piece, "") << "at step " << step << " with force " << force;
    }
    stage.DestroyAll();
  }
}

}  // namespace
}  // namespace content
