// Breaking the mould and revealing the prize.
#include "game/prize/container_controller.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/reference_check.h"
#include "game/prize/container_part.h"
#include "game/prize/oscar_controller.h"

namespace game {

// Breaks the mould in one call, with broken_ as the guard against a second run. The prize is
// chosen and prepared first, the pieces are thrown next, and the statuette is activated after
// them.
void ContainerController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("postament", postament);
}

void ContainerController::BrokeContainer() {
  if (broken_) return;
  // Set before any other work, so a call that comes back here during the break returns at once.
  broken_ = true;
  OscarController* prize = RandomPrize();
  if (prize) {
    prize->InitPrize();
  } else {
    engine::Log::Warning(
        "the mould has no candidate statuette, so no prize is shown; add statuettes to its oscarControllers");
  }
  const engine::Vec3 centre = transform().position();
  for (const engine::Ref<ContainerPart>& part : containerParts) {
    if (part) part->ReactionToExplosion(explosionForce, centre, kExplosionRadius);
  }
  if (prize) {
    prize->sceneObject().SetActive(true);
    prize_ = prize;
  }
  if (postament) postament->SetActive(true);
}

OscarController* ContainerController::RandomPrize() const {
  if (oscarControllers.empty()) return nullptr;
  // The upper bound is exclusive: three statuettes give an index from 0 to 2.
  const int index = engine::Random::Range(0, static_cast<int>(oscarControllers.size()));
  // An empty reference in the list yields null and ends in the same warning as an empty list.
  return oscarControllers[static_cast<std::size_t>(index)].Get();
}

}  // namespace game
