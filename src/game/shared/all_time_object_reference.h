// AllTimeObjectReference: where the components that live for the whole run register themselves.
#pragma once

#include "engine/core/object.h"
#include "game/shared/i_basket_view.h"
#include "game/shared/i_sound_player.h"
#include "game/shared/shared_data_asset.h"

namespace game {

class CameraController;
class UiController;

class AllTimeObjectReference : public SharedDataAsset {
 public:
  // Set by the UI controller each time it is enabled; the last one wins.
  engine::Ref<game::UiController> UiController;
  // The same UI controller, as the score sees it.
  engine::Ref<IBasketView> BasketView;
  // Set by the sound controller when it is created.
  engine::Ref<ISoundPlayer> SoundPlayer;
  // Set by the camera controller when it is created.
  engine::Ref<game::CameraController> CameraController;
};

}  // namespace game
