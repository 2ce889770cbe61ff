// Colouring and cutting the prize statuette.
#include "game/prize/oscar_controller.h"

#include "engine/core/reference_check.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture_2d.h"
#include "game/prize/metal_colors_container.h"
#include "game/score/current_player_score.h"
#include "game/shared/current_level_info.h"

namespace game {

// Prepares the statuette's material for showing a prize. InitPrize paints it with the mixed metal
// colour and then sets the cutting plane from the poured percentage, so both the metal colours and
// the pour must be final before it is called. The two steps write to the same shared material, and
// each is skipped when the material is missing.
void OscarController::RequireReferences(engine::ReferenceCheck& check) const {
  check.Require("material", material);
  check.Require("metalColorsContainer", metalColorsContainer);
  check.Require("currentLevelInfo", currentLevelInfo);
  check.Require("currentPlayerScore", currentPlayerScore);
  check.Require("oscarParticle", oscarParticle);
}

void OscarController::OnEnable() {
  if (oscarParticle) oscarParticle->sceneObject().SetActive(true);
}

void OscarController::InitPrize() {
  SetColor();
  SetSize();
}

void OscarController::SetColor() {
  if (!material || !metalColorsContainer) return;
  auto texture = std::make_shared<engine::Texture2D>(2, 2, false);
  const engine::Color color = metalColorsContainer->GetColor();
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, color);
  }
  texture->Apply();
  material->SetMainTexture(std::move(texture));
}

void OscarController::SetSize() {
  if (!material) return;
  float poured = currentPlayerScore ? currentPlayerScore->ContainerPourPercentage : 0.0f;
  const bool level = currentLevelInfo && currentLevelInfo->LevelInfo;
  // With the default lower bound of 75, a pour of 68 or more counts as 100; a pour of 67 stays 67.
  if (level && poured >= currentLevelInfo->LevelInfo->pourMinimalPerfectZone - kWholeStatuetteMargin) poured = 100.0f;
  // With the default of 2, a pour of 50 gives an offset of 1 and a fourth component of -1.
  const float offset = _FullVisibleValue * (poured / 100.0f);
  material->SetVector(engine::Material::kCuttingPlane, engine::Vec4(kCuttingPlaneNormal, -offset));
}

}  // namespace game
