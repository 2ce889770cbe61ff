// DraggableEventsContainer: the shared setting of which engine layer a tap can pick items on.
#pragma once

#include "game/shared/shared_data_asset.h"

namespace game {

class DraggableEventsContainer : public SharedDataAsset {
 public:
  int LayerToDrag() const { return layerToDrag; }

  int layerToDrag = 8;  // authored
};

}  // namespace game
