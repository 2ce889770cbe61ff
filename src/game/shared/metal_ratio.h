// A level's recipe: which metals it asks for and each one's share of the basket's weight.
#pragma once

#include <vector>

#include "game/shared/metal_type.h"

namespace game {

struct OneMetalRatio {
  MetalType metalType = MetalType::Copper;
  float metalRatio = 0.0f;  // percent of the basket's total weight
};

struct MetalRatio {
  std::vector<OneMetalRatio> metalRatios;  // in the order the lines were generated

  std::vector<OneMetalRatio>& MetalRatios() { return metalRatios; }
  const std::vector<OneMetalRatio>& MetalRatios() const { return metalRatios; }
};

}  // namespace game
