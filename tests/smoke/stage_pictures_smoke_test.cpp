// A whole level played by the perfect bot in a window on SDL's offscreen driver, and a look at the
// picture it takes of every stage: its size, the bars of the interface, the items on the belt.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_run.h"
#include "app/screen_reader.h"
#include "content/data/game_data_loader.h"
#include "content/data/sound_table_loader.h"
#include "content/synth/sound_library.h"
#include "engine/core/game_clock.h"
#include "engine/core/random.h"
#include "engine/ui/screen_rect.h"
#include "game/prize/hummer_shot_progress_bar.h"
#include "game/ui/base_progress_bar.h"
#include "game/ui/game_ui_controller.h"
#include "game/ui/progress_bar_controller.h"
#include "game/ui/ui_controller.h"

namespace app {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
const char* const kStages[] = {"collecting", "melting", "casting", "opening", "breaking", "prize", "end"};

// What was on the screen when a picture was taken, read from the live world.
struct Shot {
  std::string stage;
  double seconds = 0.0;                               // game time
  std::vector<engine::Vec2> beltItems;                // in view and clear of the widgets
  std::size_t beltItemsInView = 0;                    // under the widgets too
  std::map<std::string, engine::PixelRect> barRects;  // every bar, shown or not
  std::map<std::string, bool> barShown;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  // rows from the top, as the file has them

  bool Load(const std::string& path) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    if (data == nullptr) return false;
    rgb.assign(data, data + static_cast<std::size_t>(width) * height * 3);
    stbi_image_free(data);
    return true;
  }
  // Screen pixels count from the bottom-left.
  const unsigned char* At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(height - 1 - y, 0, height - 1);
    return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  }
};

struct Region {
  int x0, y0, x1, y1;  // screen pixels, half-open
};

Region Inside(const engine::PixelRect& rect) {
  return {std::max(0, static_cast<int>(rect.min.x) + 1), std::max(0, static_cast<int>(rect.min.y) + 1),
          std::min(kWidth, static_cast<int>(rect.max.x) - 1), std::min(kHeight, static_cast<int>(rect.max.y) - 1)};
}

Region Around(engine::Vec2 point, int radius) {
  const int x = static_cast<int>(point.x);
  const int y = static_cast<int>(point.y);
  return {x - radius, y - radius, x + radius + 1, y + radius + 1};
}

// The widest spread of any colour channel over the region, 0 to 255.
int Spread(const Picture& picture, Region r) {
  int low[3] = {255, 255, 255};
  int high[3] = {0, 0, 0};
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) {
      for (int c = 0; c < 3; ++c) {
        low[c] = std::min<int>(low[c], picture.At(x, y)[c]);
        high[c] = std::max<int>(high[c], picture.At(x, y)[c]);
      }
    }
  }
  return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
}

// Mean difference per channel between two pictures over the region, 0 to 255.
double Difference(const Picture& a, const Picture& b, Region r) {
  double sum = 0.0;
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) {
      for (int c = 0; c < 3; ++c) sum += std::abs(a.At(x, y)[c] - b.At(x, y)[c]);
    }
  }
  const int count = std::max(1, (r.x1 - r.x0) * (r.y1 - r.y0) * 3);
  return sum / count;
}

// Sum of the channel differences between the mean colours of two regions of one picture.
int ColourDistance(const Picture& picture, Region a, Region b) {
  auto mean = [&](Region r, int c) {
    long sum = 0;
    for (int y = r.y0; y < r.y1; ++y) {
      for (int x = r.x0; x < r.x1; ++x) sum += picture.At(x, y)[c];
    }
    return static_cast<int>(sum / std::max(1, (r.x1 - r.x0) * (r.y1 - r.y0)));
  };
  int distance = 0;
  for (int c = 0; c < 3; ++c) distance += std::abs(mean(a, c) - mean(b, c));
  return distance;
}

Shot Observe(GameRun& run, const std::string& stage) {
  Shot shot{stage, engine::ToSeconds(run.world().clock().time), {}, 0, {}, {}};
  const ScreenReader screen(run.world(), run.assets());
  for (const VisibleItem& item : screen.ItemsOnBelt()) shot.beltItems.push_back(item.point);
  shot.beltItemsInView = screen.ItemsOnBeltInView().size();
  const game::UiController* ui = screen.Ui();
  if (ui == nullptr) return shot;
  std::map<std::string, const engine::SceneObject*> bars;
  if (const game::ProgressBarController* controller = ui->progressBarController.Get()) {
    bars["weight"] = controller->weightProgressBar ? &controller->weightProgressBar->sceneObject() : nullptr;
    bars["temperature"] =
        controller->temperatureProgressBar ? &controller->temperatureProgressBar->sceneObject() : nullptr;
    bars["pour"] =
        controller->progressBarPourController ? &controller->progressBarPourController->sceneObject() : nullptr;
    bars["hammer"] = controller->hummerShotProgressBar ? &controller->hummerShotProgressBar->sceneObject() : nullptr;
  }
  if (ui->metalRatioProgress) {
    bars["recipe"] = ui->metalRatioProgress->sceneObject().FindChild("RecipeBar");
    bars["balance"] = ui->metalRatioProgress->sceneObject().FindChild("BalanceBar");
  }
  for (const auto& [name, bar] : bars) {
    const auto* rect = bar ? bar->GetComponent<engine::ScreenRect>() : nullptr;
    if (rect == nullptr) continue;
    shot.barRects[name] = rect->screenRect();
    shot.barShown[name] = ScreenReader::Shown(bar);
  }
  return shot;
}

// Plays level 1 once for the whole suite: it takes real time.
class StagePictures : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    directory_ = std::filesystem::temp_directory_path() / ("scrapcast_smoke_" + std::to_string(::getpid()));
    std::filesystem::remove_all(directory_);
    const std::string folder = directory_.string();
    const char* argv[] = {"scrapcast", "--autoplay", "perfect", "--levels",         "1",           "--seed",
                          "1",         "--audio",    "off",     "--screenshot-dir", folder.c_str()};
    ParseResult parsed = ParseCommandLine(static_cast<int>(std::size(argv)), argv);
    ASSERT_TRUE(parsed.options) << parsed.output;
    engine::Random::Seed(1);
    content::GameDataLoadResult data = content::LoadGameData(content::DataSource::BuiltIn());
    ASSERT_TRUE(data.data);
    const content::SoundLibrary sounds = content::SoundLibrary::Synthesize();
    content::SoundTableLoadResult table = content::LoadSoundTable(content::DataSource::BuiltIn(), sounds);
    ASSERT_TRUE(table.soundEvent);
    std::string error;
    auto run = GameRun::Open(*parsed.options, nullptr, std::move(*data.data), std::move(*table.soundEvent), error);
    ASSERT_TRUE(run) << error;
    ASSERT_TRUE(run->stageScreenshots());
    GameRun& game = *run;
    run->stageScreenshots()->onWritten = [&game](const std::string& path) {
      // level001_03_casting: the stage is the last part of the name.
      const std::string file = std::filesystem::path(path).stem().string();
      shots_[path] = Observe(game, file.substr(file.rfind('_') + 1));
    };
    status_ = run->Play();
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(directory_); }

  // The picture of a stage, loaded once.
  static const Picture& PictureOf(const std::string& stage) {
    for (const auto& [path, shot] : shots_) {
      if (shot.stage != stage) continue;
      Picture& picture = pictures_[stage];
      if (picture.rgb.empty()) {
        EXPECT_TRUE(picture.Load(path)) << path;
      }
      return picture;
    }
    ADD_FAILURE() << "no picture of the " << stage << " stage";
    return pictures_[stage];
  }
  static const Shot* ShotOf(const std::string& stage) {
    for (const auto& [path, shot] : shots_) {
      if (shot.stage == stage) return &shot;
    }
    return nullptr;
  }

  static inline std::filesystem::path directory_;
  static inline std::map<std::string, Shot> shots_;  // by path, so in the order taken
  static inline std::map<std::string, Picture> pictures_;
  static inline int status_ = -1;
};

TEST_F(StagePictures, TheLevelEndsWellWithOnePictureOfEachStageInOrder) {
  EXPECT_EQ(status_, 0);
  std::vector<std::string> taken;
  for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
    taken.push_back(entry.path().filename().string());
  }
  std::sort(taken.begin(), taken.end());
  std::vector<std::string> expected;
  int order = 0;
  for (const char* stage : kStages) {
    char name[64];
    std::snprintf(name, sizeof name, "level001_%02d_%s.png", ++order, stage);
    expected.push_back(name);
  }
  EXPECT_EQ(taken, expected);
}

TEST_F(StagePictures, EveryPictureHasTheWindowsSizeAndMoreThanOneColour) {
  for (const char* stage : kStages) {
    const Picture& picture = PictureOf(stage);
    EXPECT_EQ(picture.width, kWidth) << stage;
    EXPECT_EQ(picture.height, kHeight) << stage;
    if (picture.rgb.empty()) continue;
    EXPECT_GT(Spread(picture, {0, 0, kWidth, kHeight}), 64) << stage;
  }
}

bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// No bar is shown over `rect` in the shot: the scene or another widget is seen there.
bool NoBarOver(const Shot& shot, const engine::PixelRect& rect) {
  for (const auto& [bar, other] : shot.barRects) {
    if (shot.barShown.at(bar) && Overlap(rect, other)) return false;
  }
  return true;
}

TEST_F(StagePictures, EveryBarShownIsDrawnWhereTheLayoutPutsIt) {
  int compared = 0;
  for (const char* stage : kStages) {
    const Shot* shot = ShotOf(stage);
    ASSERT_NE(shot, nullptr) << stage;
    const Picture& picture = PictureOf(stage);
    for (const auto& [bar, rect] : shot->barRects) {
      if (!shot->barShown.at(bar)) continue;
      const Region region = Inside(rect);
      ASSERT_LT(region.x0, region.x1) << bar;
      ASSERT_LT(region.y0, region.y1) << bar;
      // Where the bar is, the picture looks otherwise than in a stage with no bar there.
      for (const char* other : kStages) {
        const Shot* without = ShotOf(other);
        if (without == nullptr || !NoBarOver(*without, rect)) continue;
        EXPECT_GT(Difference(picture, PictureOf(other), region), 6.0)
            << bar << " in the " << stage << " picture against the " << other << " picture";
        ++compared;
        break;
      }
    }
  }
  // The recipe, balance and weight bars while collecting, and the bars of the forge stages.
  EXPECT_GE(compared, 6);
}

TEST_F(StagePictures, ThePrizeLooksNothingLikeTheBelt) {
  EXPECT_GT(Difference(PictureOf("prize"), PictureOf("collecting"), {0, 0, kWidth, kHeight}), 20.0);
}

TEST_F(StagePictures, ItemsOnTheBeltStandOutFromTheBeltBesideThem) {
  const Shot* shot = ShotOf("collecting");
  ASSERT_NE(shot, nullptr);
  const Picture& picture = PictureOf("collecting");
  const std::vector<engine::Vec2>& items = shot->beltItems;
  // The bot may have thrown some before the picture, but never the whole belt.
  ASSERT_FALSE(items.empty()) << "the belt should carry items when its picture is taken, at " << shot->seconds
                              << " s of game time; " << shot->beltItemsInView << " lie in view under the widgets";
  // Beside an item along the belt, clear of every item, the belt shows; the item must not look like it.
  constexpr int kPatch = 2;
  constexpr float kBeside = 40.0f;
  constexpr float kClear = 30.0f;
  const auto clearOfItems = [&](engine::Vec2 point) {
    if (point.x < kPatch || point.x >= kWidth - kPatch) return false;
    return std::all_of(items.begin(), items.end(),
                       [&](engine::Vec2 item) { return glm::distance(point, item) >= kClear; });
  };
  int compared = 0;
  int standingOut = 0;
  for (const engine::Vec2 item : items) {
    for (const float side : {-kBeside, kBeside}) {
      const engine::Vec2 belt = item + engine::Vec2(side, 0.0f);
      if (!clearOfItems(belt)) continue;
      ++compared;
      if (ColourDistance(picture, Around(item, kPatch), Around(belt, kPatch)) > 40) ++standingOut;
      break;
    }
  }
  ASSERT_GT(compared, 0) << "no item with clear belt beside it";
  EXPECT_GE(standingOut * 4, compared * 3) << standingOut << " of " << compared << " items stand out from the belt";
}

}  // namespace
}  // namespace app
