// ScreenReport: what a player sees of the running game, as JSON, for a web page's tests and tools.
#pragma once

#include <string>

#include "app/screen_reader.h"

namespace app {

// While one lives, ScreenReport::current() gives it: a page reads the screen through it
// (window.scrapcastScreen() on the game's page).
//
// ToJson(): {"screen":[w,h], "belt":[{"x","y","metal","kg"}], "thrown":[{"metal","kg","inFlight"}],
//  "controls":{"goToMelting"|"melt"|"cast"|"hammer": {"x","y","shown","enabled"}},
//  "bars":{"temperature","hammerMarker","pour"}, "level":{...the level's recipe and zones} or null}.
// Points are the screen's pixels from the bottom-left, as pointer events take them; bars go from
// 0 to 1 as drawn, except "pour", the poured percentage the bar follows half a second behind.
class ScreenReport {
 public:
  ScreenReport(engine::World& world, content::GameAssets& assets);
  ~ScreenReport();
  ScreenReport(const ScreenReport&) = delete;
  ScreenReport& operator=(const ScreenReport&) = delete;

  static const ScreenReport* current();
  std::string ToJson() const;

 private:
  content::GameAssets& assets_;
  ScreenReader screen_;
};

}  // namespace app
