// SharedDataAsset: base of the data assets that live for the whole run; ICleanSO: per-level reset.
#pragma once

namespace game {

// Lets an authored list hold assets of any kind and ask each whether it can be cleaned.
class SharedDataAsset {
 public:
  virtual ~SharedDataAsset() = default;
};

// An asset with per-level state.
class ICleanSO {
 public:
  virtual ~ICleanSO() = default;
  // Returns the asset to its empty per-level state.
  virtual void Clean() = 0;
};

}  // namespace game
