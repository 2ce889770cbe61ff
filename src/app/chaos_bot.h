// ChaosBot: presses, holds, drags and releases anywhere at any time, then lets the perfect bot finish.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "app/autoplay_bot.h"
#include "app/bot.h"
#include "app/screen_reader.h"
#include "engine/core/math.h"

namespace content {
class GameAssets;
}
namespace engine {
class World;
}
namespace game {
struct LevelInfo;
}

namespace app {

// Each level gets a random spell of chaos (up to kMaxChaosSeconds of game time from the moment the
// level is generated, so scene loads, stage changes and camera glides all fall inside some spells).
// During it, gestures start at random moments: taps, bursts of taps in one frame, holds that drag
// about and let go elsewhere, presses of a finger already down, drags and releases of a finger that
// never pressed; at random screen points (a little off screen too), inside the widgets shown, or on
// items. Now and then the perfect bot plays a turn in between, so later stages see chaos as well.
// Once the spell is over every finger lifts and the perfect bot finishes the level.
//
// The chaos bot's pointers start at 2; the perfect bot's are 0 and 1, so its holds stay its own.
class ChaosBot final : public Bot {
 public:
  ChaosBot(engine::World& world, content::GameAssets& assets, std::uint64_t seed);

  void BeforeFrame() override;

  static constexpr double kMaxChaosSeconds = 60.0;

 private:
  struct Finger {
    int pointer = 0;
    bool down = false;
    engine::Vec2 at{0.0f};
    double liftAt = 0.0;
    double nextDragAt = 0.0;
  };

  void StartGesture();
  void MoveFingers();
  void LiftAll();
  void Press(Finger& finger, const engine::Vec2& point);
  void Lift(Finger& finger, const engine::Vec2& point);
  // Anywhere on the screen and a little beyond, inside a widget shown, or on an item.
  engine::Vec2 RandomPoint();
  engine::Vec2 PointInAWidget();
  engine::Vec2 PointOnAnItem();
  Finger& RandomFinger();
  // Uniform over [from, to); `from` when the range is empty.
  double Uniform(double from, double to);
  int Roll(int sides);

  engine::World& world_;
  content::GameAssets& assets_;
  ScreenReader screen_;
  AutoplayBot finisher_;
  std::mt19937_64 random_;
  std::array<Finger, 2> fingers_;
  double now_ = 0.0;
  const game::LevelInfo* level_ = nullptr;
  double chaosEndsAt_ = 0.0;
  double nextGestureAt_ = 0.0;
  bool finisherTurn_ = false;
  double turnEndsAt_ = 0.0;
};

}  // namespace app
