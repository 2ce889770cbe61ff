// GameTimeClock: a fixed start date plus the world's game time, so headless runs time levels exactly.
#pragma once

#include "engine/core/game_clock.h"
#include "platform/clock.h"

namespace platform {

class GameTimeClock final : public Clock {
 public:
  // 2024-01-01 00:00:00, local.
  static LocalDateTime DefaultStart();

  // `gameClock` is the world's clock and must outlive this one.
  explicit GameTimeClock(const engine::GameClock& gameClock, LocalDateTime start = DefaultStart())
      : gameClock_(gameClock), start_(start) {}

  // The start plus the game time of the current frame, or of the current step inside a physics step.
  LocalDateTime Now() const override;
  // The same game time, counted from 0.
  SteadyTime SteadyNow() const override;

 private:
  engine::Micros GameTime() const;

  const engine::GameClock& gameClock_;
  LocalDateTime start_;
};

}  // namespace platform
