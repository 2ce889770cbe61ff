// The star's tint and its pop.
#include "game/ui/star_image_controller.h"

#include <algorithm>

#include "engine/core/game_clock.h"
#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "engine/ui/screen_rect.h"

namespace game {

// SetImage applies the tint, puts the rectangle back to its resting size and may then start Pop,
// which works out each size from restSize_ and not from the current size.
void StarImageController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("starImage", starImage);
}

void StarImageController::SetImage(bool active) {
  if (!starImage) return;
  starImage->color = active ? activeColor : unactiveColor;
  auto* rect = starImage->GetComponent<engine::ScreenRect>();
  if (rect == nullptr) return;
  // Captured on the first call, before a pop from here has changed the size, and then kept.
  if (!restKnown_) {
    restSize_ = rect->sizeDelta;
    restKnown_ = true;
  }
  StopSequence(pop_);
  rect->sizeDelta = restSize_;
  if (active && popSize > 0.0f && IsActiveAndEnabled()) pop_ = StartSequence(Pop());
}

engine::Sequence StarImageController::Pop() {
  for (float t = 0.0f; t < 1.0f;) {
    t = std::min(1.0f, t + engine::Time::fixedDeltaTime / popSeconds);
    if (!starImage) co_return;
    // At t = 1 this is exactly restSize_. With a 0.02 s step and popSeconds 0.25, the first t is
    // 0.08, so the star jumps to 92 % of popSize and shrinks from there.
    if (auto* rect = starImage->GetComponent<engine::ScreenRect>()) rect->sizeDelta = restSize_ + (1.0f - t) * popSize;
    co_await engine::NextPhysicsStep();
  }
}

}  // namespace game
