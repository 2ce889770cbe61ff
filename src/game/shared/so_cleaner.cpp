// Collecting and running the per-level cleaners.
#include "game/shared/so_cleaner.h"

namespace game {

// Rebuilds the list that ClearAllSo runs through, so it must be called before that; clearing first
// keeps repeated refreshes from collecting assets twice.
void SoCleaner::RefreshAllCleaners() {
  scriptableCleanObjects.clear();
  AddCleaners();
}

void SoCleaner::AddCleaners() {
  for (SharedDataAsset* asset : sharedDataAssets) {
    // The cast yields null for absent entries too.
    if (auto* cleaner = dynamic_cast<ICleanSO*>(asset)) scriptableCleanObjects.push_back(cleaner);
  }
}

void SoCleaner::ClearAllSo() {
  for (ICleanSO* cleaner : scriptableCleanObjects) cleaner->Clean();
}

}  // namespace game
