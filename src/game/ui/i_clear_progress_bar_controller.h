// IClearProgressBarController: a bar widget driver that can be put back to empty at once.
#pragma once

namespace game {

class IClearProgressBarController {
 public:
  virtual ~IClearProgressBarController() = default;
  // The visible value becomes 0 at once; a running move is not stopped.
  virtual void ResetProgressBar() = 0;
};

}  // namespace game
