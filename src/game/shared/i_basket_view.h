// IBasketView: what the score asks of the interface when the basket's contents change.
#pragma once

namespace game {

// The UI controller implements this and registers itself in AllTimeObjectReference, so the score
// refreshes the bars without knowing the interface's classes.
class IBasketView {
 public:
  virtual ~IBasketView() = default;

  // The balance bar and the weight bar show the basket as it is now.
  virtual void RefreshBasketBars() = 0;
};

}  // namespace game
