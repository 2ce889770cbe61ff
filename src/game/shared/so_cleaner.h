// SoCleaner: collects the shared data assets that hold per-level state and resets them at level end.
#pragma once

#include <vector>

#include "game/shared/shared_data_asset.h"

namespace game {

class SoCleaner : public SharedDataAsset {
 public:
  // Collects, in list order, the entries of sharedDataAssets that implement ICleanSO; absent entries
  // and other assets are skipped, an asset listed twice is collected twice.
  void RefreshAllCleaners();
  // Cleans every collected asset in order.
  void ClearAllSo();

  std::vector<SharedDataAsset*> sharedDataAssets;  // authored; not owned
  std::vector<ICleanSO*> scriptableCleanObjects;

 private:
  void AddCleaners();
};

}  // namespace game
