// FramePacer: one frame start per period of the display.
#include "engine/app/frame_pacer.h"

#include <algorithm>

namespace engine {

Micros FramePacer::WaitAfterFrame(Micros now) {
  nextStart_ += period_;
  if (now > nextStart_) nextStart_ = now;
  return std::max<Micros>(nextStart_ - now, 0);
}

}  // namespace engine
