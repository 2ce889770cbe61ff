// OscarController: one candidate statuette: its colour from the melted metals and its cut from the pour.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Material;
class ParticleSystem;
}  // namespace engine

namespace game {

class CurrentLevelInfo;
class CurrentPlayerScore;
class MetalColorsContainer;

// The material is changed itself (not a copy), so the next prize drawn with it overwrites it.
class OscarController : public engine::Component {
 public:
  void RequireReferences(engine::ReferenceCheck& check) const override;
  // Shows the statuette's sparkle.
  void OnEnable() override;

  // SetColor, then SetSize.
  void InitPrize();

  // The cutting plane's normal; its fourth component is -_FullVisibleValue x the shown share.
  static inline const engine::Vec3 kCuttingPlaneNormal{-0.3f, 0.99f, -1.2f};
  // Pours this far below the perfect zone's lower bound, or more, show the whole statuette.
  static constexpr float kWholeStatuetteMargin = 7.0f;

  std::shared_ptr<engine::Material> material;
  MetalColorsContainer* metalColorsContainer = nullptr;
  CurrentLevelInfo* currentLevelInfo = nullptr;
  CurrentPlayerScore* currentPlayerScore = nullptr;
  engine::Ref<engine::ParticleSystem> oscarParticle;
  float _FullVisibleValue = 2.0f;  // the plane offset (negated) that shows the whole statuette

 private:
  // A 2 x 2 texture of the mixed metal colour becomes the material's main texture.
  void SetColor();
  // "_cutting_plane_norm" = (normal, -_FullVisibleValue x f / 100), f the pour, or 100 from the
  // perfect zone's lower bound less the margin upwards.
  void SetSize();
};

}  // namespace game
