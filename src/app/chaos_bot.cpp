// The chaos bot's gestures and its hand-over to the perfect bot.
#include "app/chaos_bot.h"

#include <vector>

#include "content/game_assets.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_system.h"
#include "game/shared/current_level_info.h"

namespace app {
namespace {

// Sends random pointer gestures to the UI system until a deadline drawn for the current level,
// then hands the frames to a second bot that plays in earnest. BeforeFrame reads the clock first,
// because the deadline, the turns and the fingers' lift and drag times are compared with now_.
// Held fingers move before a new gesture starts, so a fresh press is not dragged or lifted in its
// own frame. The bot's own choices draw on one seeded generator through Roll and Uniform.
constexpr int kFirstFinger = 2;      // held fingers: 2 and 3
constexpr int kFirstTapper = 4;      // quick taps: 4 to 7, so a tap never ends a hold
constexpr int kStrayPointer = 8;     // drags and releases with no press
constexpr float kOffScreen = 60.0f;  // pixels beyond the edges a drag or press may reach

}  // namespace

// The finisher gets the seed unchanged and this bot gets it xored with a constant, so the two
// generators start from different seeds.
ChaosBot::ChaosBot(engine::World& world, content::GameAssets& assets, std::uint64_t seed)
    : world_(world),
      assets_(assets),
      screen_(world, assets),
      finisher_(world, assets, AutoplayMode::Perfect, seed),
      random_(seed ^ 0x9e3779b97f4a7c15ull) {
  for (std::size_t i = 0; i < fingers_.size(); ++i) fingers_[i].pointer = kFirstFinger + static_cast<int>(i);
}

void ChaosBot::BeforeFrame() {
  now_ = engine::ToSeconds(world_.clock().time);
  const game::LevelInfo* level = assets_.currentLevelInfo.LevelInfo.get();
  if (level != level_) {
    level_ = level;
    chaosEndsAt_ = now_ + Uniform(0.0, kMaxChaosSeconds);
  }
  // With no level set the deadline is ignored and the gestures go on.
  if (level_ && now_ >= chaosEndsAt_) {
    // Fingers go up before the finisher acts, so no hold is left over; in later frames none is
    // down and this does nothing.
    LiftAll();
    finisher_.BeforeFrame();
    return;
  }
  if (now_ >= turnEndsAt_) {
    finisherTurn_ = Roll(3) == 0;
    turnEndsAt_ = now_ + Uniform(0.2, 4.0);
  }
  // A turn only adds the finisher's events: the fingers keep moving and gestures keep starting
  // meanwhile.
  if (finisherTurn_) finisher_.BeforeFrame();
  MoveFingers();
  if (now_ >= nextGestureAt_) {
    StartGesture();
    // Mostly a few a second, sometimes several frames in a row.
    nextGestureAt_ = now_ + (Roll(5) == 0 ? 0.0 : Uniform(0.05, 0.9));
  }
}

void ChaosBot::StartGesture() {
  auto* ui = world_.GetSystem<engine::UiSystem>();
  if (!ui) return;
  Finger& finger = RandomFinger();
  switch (Roll(8)) {
    case 0:
    case 1:
      // While the finger is down the tap borrows pointer 4, so the hold goes on.
      ui->Click(RandomPoint(), finger.down ? kFirstTapper : finger.pointer);
      break;
    case 2:
      // Roll(4) gives 0 to 3, so one to four taps fall in one frame: a roll of 2 taps with
      // pointers 6, 5 and 4.
      for (int tap = Roll(4); tap >= 0; --tap) ui->Click(RandomPoint(), kFirstTapper + tap);
      break;
    case 3:
    case 4:
    case 5:
      // A press of a finger already down starts a new gesture in its place.
      Press(finger, RandomPoint());
      break;
    case 6:
      ui->Drag(RandomPoint(), kStrayPointer);  // a finger that never pressed
      break;
    default:
      ui->Release(RandomPoint(), kStrayPointer);
      break;
  }
}

void ChaosBot::MoveFingers() {
  auto* ui = world_.GetSystem<engine::UiSystem>();
  if (!ui) return;
  for (Finger& finger : fingers_) {
    if (!finger.down) continue;
    // Lifting is tested first, so a finger due for both a lift and a drag only lifts.
    if (now_ >= finger.liftAt) {
      Lift(finger, Roll(2) == 0 ? finger.at : RandomPoint());
    } else if (now_ >= finger.nextDragAt) {
      const engine::Vec2 step(static_cast<float>(Uniform(-80.0, 80.0)), static_cast<float>(Uniform(-80.0, 80.0)));
      finger.at = Roll(6) == 0 ? RandomPoint() : finger.at + step;
      ui->Drag(finger.at, finger.pointer);
      finger.nextDragAt = now_ + (Roll(2) == 0 ? 0.0 : Uniform(0.02, 0.5));
    }
  }
}

void ChaosBot::LiftAll() {
  for (Finger& finger : fingers_) {
    if (finger.down) Lift(finger, finger.at);
  }
}

void ChaosBot::Press(Finger& finger, const engine::Vec2& point) {
  auto* ui = world_.GetSystem<engine::UiSystem>();
  if (!ui) return;
  ui->Press(point, finger.pointer);
  finger.down = true;
  finger.at = point;
  finger.liftAt = now_ + (Roll(4) == 0 ? Uniform(0.0, 0.1) : Uniform(0.1, 4.0));
  finger.nextDragAt = now_ + Uniform(0.0, 0.4);
}

void ChaosBot::Lift(Finger& finger, const engine::Vec2& point) {
  if (auto* ui = world_.GetSystem<engine::UiSystem>()) ui->Release(point, finger.pointer);
  finger.down = false;
}

engine::Vec2 ChaosBot::RandomPoint() {
  switch (Roll(5)) {
    case 0:
    case 1:
      return PointInAWidget();
    case 2:
      return PointOnAnItem();
    default:
      break;
  }
  const engine::Vec2 size = screen_.ScreenSize();
  return {static_cast<float>(Uniform(-kOffScreen, size.x + kOffScreen)),
          static_cast<float>(Uniform(-kOffScreen, size.y + kOffScreen))};
}

engine::Vec2 ChaosBot::PointInAWidget() {
  std::vector<engine::PixelRect> shown;
  for (engine::SceneObject* root : world_.RootObjects()) {
    for (const engine::ScreenRect* rect : root->GetComponentsInChildren<engine::ScreenRect>()) {
      shown.push_back(rect->screenRect());
    }
  }
  // Roll needs at least one side, so an empty list falls back to the middle of the screen.
  if (shown.empty()) return screen_.ScreenSize() * 0.5f;
  const engine::PixelRect& rect = shown[static_cast<std::size_t>(Roll(static_cast<int>(shown.size())))];
  return {static_cast<float>(Uniform(rect.min.x, rect.max.x)), static_cast<float>(Uniform(rect.min.y, rect.max.y))};
}

engine::Vec2 ChaosBot::PointOnAnItem() {
  std::vector<VisibleItem> items = screen_.ItemsOnBelt();
  for (VisibleItem& thrown : screen_.ItemsThrown()) items.push_back(thrown);
  if (items.empty()) return screen_.ScreenSize() * 0.5f;
  return items[static_cast<std::size_t>(Roll(static_cast<int>(items.size())))].point;
}

ChaosBot::Finger& ChaosBot::RandomFinger() { return fingers_[static_cast<std::size_t>(Roll(2))]; }

// An empty range returns without a draw, so a widget of zero width still yields a point on its
// edge.
double ChaosBot::Uniform(double from, double to) {
  return from < to ? std::uniform_real_distribution<double>(from, to)(random_) : from;
}

// Both ends of the distribution are inclusive, hence sides - 1; sides must be at least 1.
int ChaosBot::Roll(int sides) { return std::uniform_int_distribution<int>(0, sides - 1)(random_); }

}  // namespace app
