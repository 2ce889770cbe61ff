// Bot: a player made of code, asked once before each frame for that frame's pointer events.
#pragma once

namespace app {

class Bot {
 public:
  virtual ~Bot() = default;
  // Looks at the screen and queues presses, drags and releases with the world's UI.
  virtual void BeforeFrame() = 0;
};

}  // namespace app
