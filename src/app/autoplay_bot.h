// AutoplayBot: plays the game through the pointer events a player makes, looking at what a player sees.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <random>

#include "app/bot.h"
#include "app/command_line.h"
#include "app/screen_reader.h"
#include "engine/core/game_clock.h"

namespace game {
struct LevelInfo;
}

namespace app {

// Once per frame, before the frame runs, BeforeFrame looks at the screen and queues presses and
// releases with the world's UI, as the window would for a finger.
//
// perfect: throws the items whose metal the basket lacks most until the target weight is reached
// and every share lies inside its tolerance, then presses the button; holds the melt control until
// the temperature bar is full; holds the cast control until the mould is filled to the middle of its
// perfect zone; taps the hammer panel while the marker crosses the middle of its zone. With a full
// basket it settles for the mix it has after 30 s without a throw that mends it; a pour or a blow
// that did not move the stage on within 2.5 s is tried again, briefly, and a hold that moves no bar
// for a second is let go and pressed again.
// random: taps items and the screen, holds the controls and strikes at random moments; every stage
// still ends, so every level finishes.
//
// What it reads beyond the screen (a player learns or reads these from the bars and the recipe):
// the recipe, the target weight, the tolerance and the two perfect zones from the level's
// description; each item's weight from the catalogue; the poured amount from the score, since the
// pour bar is drawn half a second behind it.
class AutoplayBot final : public Bot {
 public:
  AutoplayBot(engine::World& world, content::GameAssets& assets, AutoplayMode mode, std::uint64_t seed);

  void BeforeFrame() override;

 private:
  enum class Stage { Waiting, Collecting, Melting, Casting, Opening };

  Stage SeenStage() const;
  void Collect(const game::LevelInfo& level);
  void Melt();
  void Cast(const game::LevelInfo& level);
  void Strike(const game::LevelInfo& level);
  void RandomCollect();
  // Presses or lets go of a held control; the pointer id tells holds from taps.
  void Hold(const engine::SceneObject& widget, bool down);
  void Tap(const engine::Vec2& point);
  // True once `progress` (the bar the hold drives) has not moved for a while: another finger's
  // release, or a press the control did not take, ended what the hold was doing.
  bool HoldIsStuck(float progress);
  bool Due() const { return now_ >= nextActionAt_; }
  void WaitFor(double seconds) { nextActionAt_ = now_ + seconds; }
  double RandomSeconds(double from, double to);
  // The largest gap, in percentage points, between a metal's share and its recipe share among the
  // `thrown` items, with `extraKilograms` more of `extraMetal` in the basket.
  static float MixError(const game::LevelInfo& level, const std::vector<VisibleItem>& thrown,
                        std::optional<game::MetalType> extraMetal, float extraKilograms);

  engine::World& world_;
  content::GameAssets& assets_;
  ScreenReader screen_;
  AutoplayMode mode_;
  std::mt19937_64 random_;
  double now_ = 0.0;
  double nextActionAt_ = 0.0;
  const game::LevelInfo* level_ = nullptr;  // the level the per-level state below belongs to
  std::optional<double> fullSince_;         // since when the go-to-melting button has been pressable
  Stage stage_ = Stage::Waiting;            // as seen this frame
  bool holding_ = false;
  Stage heldIn_ = Stage::Waiting;  // the stage the hold began in
  float heldProgress_ = 0.0f;
  double heldProgressAt_ = 0.0;
  engine::Vec2 holdPoint_{0.0f};
  double releasedCastAt_ = 0.0;
  bool struck_ = false;
  double struckAt_ = 0.0;
  bool pressedGoToMelting_ = false;
};

}  // namespace app
