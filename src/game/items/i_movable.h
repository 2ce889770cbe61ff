// IMovable: something that advances itself by one physics step when asked.
#pragma once

namespace game {

class IMovable {
 public:
  virtual ~IMovable() = default;
  virtual void Move() = 0;
};

}  // namespace game
