// How many frames a tap takes to show: the game in a 720 x 1280 window under SDL's offscreen
// driver, the perfect bot playing, and a finger tapping the sound switch in the top-right corner.
// Each press and each release is pushed into SDL's event queue from another thread at a random
// point of a frame, as a touch screen's events arrive; after every frame the switch's icon is read
// back from the finished picture before it is presented, until it changes (a press sinks the icon,
// a release switches it). Counted two ways: frames from the first one begun after the event came
// (1: the first frame that could show it did), and frames presented after it came (a frame already
// being drawn when the event came is one of them).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/ui/screen_rect.h"
#include "engine/ui/ui_system.h"
#include "game/ui/mute_button_controller.h"
#include "played_game.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr SDL_FingerID kFinger = 7;  // apart from the pointers the bot presses with

// SDL finger events pushed from a thread of its own after a delay. `Taken` tells whether the
// frame loop has polled the last one from SDL's queue yet.
class FingerInjector {
 public:
  FingerInjector() : thread_([this] { Deliver(); }) {}
  ~FingerInjector() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  FingerInjector(const FingerInjector&) = delete;
  FingerInjector& operator=(const FingerInjector&) = delete;

  void Schedule(const SDL_Event& event, Clock::duration delay) {
    {
      std::lock_guard lock(mutex_);
      due_ = event;
      dueAt_ = Clock::now() + delay;
      pushedAt_.reset();
    }
    wake_.notify_one();
  }

  // When the last scheduled event went into SDL's queue; none while it waits.
  std::optional<Clock::time_point> PushedAt() {
    std::lock_guard lock(mutex_);
    return pushedAt_;
  }

  // Pushed and no longer in SDL's queue. The push holds the lock until it is recorded, so an event
  // polled just after its push is not mistaken for one still to come.
  bool Taken() {
    std::lock_guard lock(mutex_);
    if (!pushedAt_) return false;
    SDL_Event queued[16];
    const int count = SDL_PeepEvents(queued, 16, SDL_PEEKEVENT, SDL_FINGERDOWN, SDL_FINGERUP);
    return std::none_of(queued, queued + std::max(count, 0),
                        [](const SDL_Event& event) { return event.tfinger.fingerId == kFinger; });
  }

 private:
  void Deliver() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stopping_ || due_; });
      if (stopping_) return;
      if (wake_.wait_until(lock, dueAt_, [this] { return stopping_; })) return;
      SDL_PushEvent(&*due_);
      pushedAt_ = Clock::now();
      due_.reset();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<SDL_Event> due_;
  Clock::time_point dueAt_;
  std::optional<Clock::time_point> pushedAt_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once the rest is set up
};

// The icon's pixels, RGBA from the bottom row up.
using Pixels = std::vector<std::uint8_t>;

// A change a player sees: enough pixels going between the white icon and the dark disc. The disc
// is translucent, so the scene behind it moves it by a little; that is not counted.
bool Differs(const Pixels& a, const Pixels& b) {
  constexpr int kStrongChange = 96;
  constexpr int kPixelsThatShow = 6;
  int changed = 0;
  for (std::size_t i = 0; i + 3 < a.size(); i += 4) {
    int most = 0;
    for (std::size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(int{a[i + c]} - int{b[i + c]}));
    if (most > kStrongChange && ++changed >= kPixelsThatShow) return true;
  }
  return false;
}

struct Answer {
  int framesBegunAfter = 0;  // counted from the first frame that polled the event
  int framesPresentedAfter = 0;
  double milliseconds = 0.0;  // from the push to the end of the answering frame's drawing
};

// Added after the renderer, so that its Render reads the finished picture before the swap. Taps
// the switch `taps` times (a press, a hold of a few frames, a release) once the icon has been
// still for a few frames, and records how each press and release is answered.
class TapWatcher final : public engine::WorldSystem {
 public:
  static constexpr int kWarmUpFrames = 60;
  static constexpr int kStillFrames = 4;  // before each press and release; also the hold
  static constexpr int kGiveUpFrames = 30;

  TapWatcher(engine::World& world, int taps) : WorldSystem(world), taps_(taps) {}

  bool Done() const { return static_cast<int>(answers_.size()) >= 2 * taps_ || Failed(); }
  // An event that never showed, or a switch so often changed by something else that it cannot be timed.
  bool Failed() const { return failed_ || disturbed_ > 2 * taps_; }
  const std::vector<Answer>& answers() const { return answers_; }
  int disturbed() const { return disturbed_; }

  void BeginFrame() override {
    ++frame_;
    if (inFlight_ && !takenInFrame_ && injector_.Taken()) takenInFrame_ = frame_;
  }

  void Render() override {
    const Clock::time_point end = Clock::now();
    cycle_ = end - lastEnd_;
    lastEnd_ = end;
    if (frame_ <= kWarmUpFrames) return;
    if (icon_.empty() && !FindIcon()) return;
    const Pixels now = ReadIcon();
    if (inFlight_) {
      Follow(now);
    } else {
      stillFrames_ = !last_.empty() && !Differs(now, last_) ? stillFrames_ + 1 : 0;
      if (stillFrames_ >= kStillFrames) Send(now);
    }
    last_ = now;
  }

 private:
  bool FindIcon() {
    for (engine::SceneObject* root : world().RootObjects()) {
      const auto* control = root->GetComponentInChildren<game::MuteButtonController>();
      if (control == nullptr || !control->icon) continue;
      const engine::PixelRect icon = control->icon->GetComponent<engine::ScreenRect>()->screenRect();
      const engine::PixelRect button = control->GetComponent<engine::ScreenRect>()->screenRect();
      icon_ = {static_cast<int>(icon.min.x), static_cast<int>(icon.min.y), static_cast<int>(icon.width()),
               static_cast<int>(icon.height())};
      target_ = button.center();
      return icon_[2] > 0 && icon_[3] > 0;
    }
    return false;
  }

  Pixels ReadIcon() const {
    Pixels pixels(static_cast<std::size_t>(icon_[2]) * icon_[3] * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(icon_[0], icon_[1], icon_[2], icon_[3], GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }

  // Schedules the next press or release at a random point of the coming frame, taken to be as
  // long as the last one (its drawing and any wait before the next).
  void Send(const Pixels& still) {
    const engine::Vec2 screen = world().GetSystem<engine::UiSystem>()->screenSize();
    SDL_Event event{};
    event.type = pressing_ ? SDL_FINGERDOWN : SDL_FINGERUP;
    event.tfinger.fingerId = kFinger;
    event.tfinger.x = target_.x / screen.x;
    event.tfinger.y = 1.0f - target_.y / screen.y;  // SDL measures from the top
    std::uniform_int_distribution<Clock::rep> phase(0, cycle_.count());
    injector_.Schedule(event, Clock::duration(phase(random_)));
    before_ = still;
    inFlight_ = true;
    takenInFrame_ = 0;
    presentedAfter_ = 0;
    changedEarly_ = false;
  }

  void Follow(const Pixels& now) {
    const std::optional<Clock::time_point> pushed = injector_.PushedAt();
    if (!pushed) {
      changedEarly_ = changedEarly_ || Differs(now, before_);
      return;
    }
    ++presentedAfter_;
    if (takenInFrame_ == 0) {
      // Something else changed the icon before the event could: this answer cannot be timed.
      changedEarly_ = changedEarly_ || Differs(now, before_);
      if (presentedAfter_ > kGiveUpFrames) failed_ = true;
      return;
    }
    const int begunAfter = frame_ - takenInFrame_ + 1;
    if (Differs(now, before_)) {
      if (changedEarly_) {
        ++disturbed_;
      } else {
        answers_.push_back(
            {begunAfter, presentedAfter_, std::chrono::duration<double, std::milli>(Clock::now() - *pushed).count()});
      }
      Next();
    } else if (begunAfter > kGiveUpFrames) {
      failed_ = true;  // never answered
    }
  }

  void Next() {
    inFlight_ = false;
    pressing_ = !pressing_;
    stillFrames_ = 0;
  }

  const int taps_;
  FingerInjector injector_;
  std::mt19937 random_{1};
  std::vector<int> icon_;  // x, y, width, height in pixels from the bottom-left
  engine::Vec2 target_;
  int frame_ = 0;
  Clock::time_point lastEnd_;
  Clock::duration cycle_{};
  Pixels last_;
  Pixels before_;
  int stillFrames_ = 0;
  bool pressing_ = true;
  bool inFlight_ = false;
  int takenInFrame_ = 0;
  int presentedAfter_ = 0;
  bool changedEarly_ = false;
  int disturbed_ = 0;
  bool failed_ = false;
  std::vector<Answer> answers_;
};

void BM_TapAnsweredInFrames(benchmark::State& state) {
  const int taps = static_cast<int>(state.range(0));
  for (auto _ : state) {
    bench::PlayedGame game(720, 1280);
    TapWatcher& watcher = game.world().AddSystem<TapWatcher>(taps);
    game.RunWindowed([&] { return !watcher.Done(); });
    if (watcher.Failed()) {
      state.SkipWithError("a press or release of the sound switch never showed on screen");
      return;
    }
    std::map<int, int> begun;
    std::map<int, int> presented;
    std::vector<double> milliseconds;
    for (const Answer& answer : watcher.answers()) {
      ++begun[answer.framesBegunAfter];
      ++presented[answer.framesPresentedAfter];
      milliseconds.push_back(answer.milliseconds);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["answers"] = static_cast<double>(watcher.answers().size());
    state.counters["disturbed"] = watcher.disturbed();
    state.counters["worst_frames"] = begun.rbegin()->first;
    state.counters["worst_presented"] = presented.rbegin()->first;
    for (const auto& [frames, count] : begun) state.counters["frames_" + std::to_string(frames)] = count;
    for (const auto& [frames, count] : presented) state.counters["presented_" + std::to_string(frames)] = count;
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["max_ms"] = milliseconds.back();
  }
}
BENCHMARK(BM_TapAnsweredInFrames)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
