// The launch's frames: the first scenes load over them and everything is drawn for the first time.
#pragma once

namespace engine {

// The level scene loads over the first two frames; the third is the first that takes a tap. Work
// nobody needs before then (LaunchWork) and programs the frames do not draw with wait them out.
inline constexpr int kLaunchFrames = 3;

}  // namespace engine
