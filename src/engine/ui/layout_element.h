// LayoutElement: how much of a HorizontalLayout's free width a child asks for.
#pragma once

#include "engine/core/component.h"

namespace engine {

// A child of a HorizontalLayout without a LayoutElement has flexible width 0.
class LayoutElement : public Component {
 public:
  float flexibleWidth = 1.0f;  // a share; negative counts as 0
};

}  // namespace engine
