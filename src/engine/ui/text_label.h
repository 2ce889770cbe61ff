// TextLabel: a line or block of text drawn inside its widget's rectangle.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Text lets presses through to what lies below unless raycastTarget is set.
class TextLabel : public Graphic {
 public:
  TextLabel() { raycastTarget = false; }

  std::string text;
  float fontSize = 48.0f;  // reference pixels
  TextAlignment alignment = TextAlignment::Center;
};

}  // namespace engine
